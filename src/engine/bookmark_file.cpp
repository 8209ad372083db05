/*
 * Converts N-way bookmarks to and from the version 2 JSON text. BookmarksToJson walks each
 * bookmark with a JsonLayoutWriter and writes its sources and filters through WriteSource and
 * WriteFilter. ParseBookmarkFile parses the whole text, checks the version and rebuilds each
 * bookmark through ReadBookmark, ReadSource and ReadFilter. Reading is strict: a member of the
 * wrong kind or an unknown type name throws std::runtime_error, so one bad bookmark fails the
 * whole file.
 */
#include "engine/bookmark_file.h"

#include <stdexcept>
#include <utility>

#include "core/json_layout_writer.h"
#include "core/json_reader.h"

namespace Tarnwell {
namespace {

// Written into every file, and a file that is read must carry exactly this number.
constexpr int kFileVersion = 2;

// Both directions use this one table, so a type written by TypeName is read back by TypeFromName
// to the same value.
constexpr std::pair<int32_t, const char*> kTypeNames[] = {
    {LOCAL_PATH, "LOCAL_PATH"},     {GITHUB_REPO, "GITHUB_REPO"},   {GITHUB_URL, "GITHUB_URL"},
    {GIT_REPO, "GIT_REPO"},         {FTP_SERVER, "FTP_SERVER"},     {SFTP_SERVER, "SFTP_SERVER"},
    {ARCHIVE_FILE, "ARCHIVE_FILE"}, {WEB_URL, "WEB_URL"},           {CLIPBOARD, "CLIPBOARD"},
};

const char* TypeName(int32_t type) {
  for (const auto& [known, name] : kTypeNames)
    if (known == type) return name;
  // A type absent from the table falls back to this name and so reads back as LOCAL_PATH.
  return "LOCAL_PATH";
}

int32_t TypeFromName(const std::string& name) {
  for (const auto& [type, known] : kTypeNames)
    if (name == known) return type;
  // Unlike writing, reading has no fallback: a name missing from the table rejects the file.
  throw std::runtime_error("unknown source type \"" + name + "\"");
}

bool IsGitHub(int32_t type) { return type == GITHUB_REPO || type == GITHUB_URL; }

void WriteSource(JsonLayoutWriter& json, const SourceLocation& source) {
  json.BeginObject();
  json.String("type", TypeName(source.type));
  json.String("location", source.location);
  json.String("displayName", source.displayName);
  // Only GitHub sources carry owner, repo and branch; ReadSource expects them for exactly the same
  // types.
  if (IsGitHub(source.type)) {
    json.String("owner", source.owner);
    json.String("repo", source.repo);
    json.String("branch", source.branch);
  }
  json.End();
}

void WriteFilter(JsonLayoutWriter& json, const FilterRule& filter) {
  json.BeginObject();
  json.String("pattern", filter.pattern);
  json.Bool("isRegex", filter.isRegex);
  json.Bool("isExclude", filter.isExclude);
  json.End();
}

// The elements of an array member; the reader gives an empty array as Null.
const std::vector<JsonValue>& Items(const JsonValue& object, const std::string& key) {
  // Static, so the returned reference stays valid after the call.
  static const std::vector<JsonValue> none;
  const JsonValue& value = object.Get(key);
  if (value.kind == JsonKind::Null) return none;
  if (value.kind != JsonKind::Array) throw std::runtime_error("\"" + key + "\" is not an array");
  return value.items;
}

const JsonValue& RequireObject(const JsonValue& value, const char* what) {
  if (value.kind != JsonKind::Object) throw std::runtime_error(std::string(what) + " is not an object");
  return value;
}

std::string StringMember(const JsonValue& object, const std::string& key) {
  const JsonValue& value = object.Get(key);
  if (value.kind != JsonKind::String) throw std::runtime_error("\"" + key + "\" is not a string");
  return value.stringValue;
}

bool BoolMember(const JsonValue& object, const std::string& key) {
  const JsonValue& value = object.Get(key);
  if (value.kind != JsonKind::Bool) throw std::runtime_error("\"" + key + "\" is not true or false");
  return value.boolValue;
}

SourceLocation ReadSource(const JsonValue& value) {
  const JsonValue& object = RequireObject(value, "a source");
  SourceLocation source;
  source.type = TypeFromName(StringMember(object, "type"));
  source.location = StringMember(object, "location");
  source.displayName = StringMember(object, "displayName");
  if (IsGitHub(source.type)) {
    source.owner = StringMember(object, "owner");
    source.repo = StringMember(object, "repo");
    source.branch = StringMember(object, "branch");
  }
  return source;
}

FilterRule ReadFilter(const JsonValue& value) {
  const JsonValue& object = RequireObject(value, "a filter");
  // Every filter needs all three members; a flag that is not true or false throws rather than
  // defaulting.
  return FilterRule{StringMember(object, "pattern"), BoolMember(object, "isRegex"), BoolMember(object, "isExclude")};
}

NWayBookmark ReadBookmark(const JsonValue& value) {
  const JsonValue& object = RequireObject(value, "a bookmark");
  NWayBookmark bookmark;
  bookmark.name = StringMember(object, "name");
  // A bookmark whose sources or filters come back as Null gets empty lists, because Items returns
  // the empty vector for Null.
  for (const JsonValue& source : Items(object, "sources")) bookmark.sources.push_back(ReadSource(source));
  for (const JsonValue& filter : Items(object, "filters")) bookmark.filters.push_back(ReadFilter(filter));
  return bookmark;
}

}  // namespace

std::string BookmarksToJson(const std::vector<NWayBookmark>& bookmarks) {
  JsonLayoutWriter json;
  json.BeginObject();
  json.Number("version", kFileVersion);
  json.BeginArray("bookmarks");
  for (const NWayBookmark& bookmark : bookmarks) {
    json.BeginObject();
    json.String("name", bookmark.name);
    json.BeginArray("sources");
    for (const SourceLocation& source : bookmark.sources) WriteSource(json, source);
    json.End();
    json.BeginArray("filters");
    for (const FilterRule& filter : bookmark.filters) WriteFilter(json, filter);
    json.End();
    json.End();
  }
  // Closes the bookmarks array and then the root object, each End pairing with the latest open
  // Begin.
  json.End();
  json.End();
  return json.Text();
}

std::vector<NWayBookmark> ParseBookmarkFile(const std::string& text) {
  const JsonValue document = ParseJson(text);
  const JsonValue& root = RequireObject(document, "the document");
  const JsonValue& version = root.Get("version");
  // A version that is not the number 2 (for example 1 or 2.5) rejects the file before any bookmark
  // is read.
  if (version.kind != JsonKind::Number || version.numberValue != kFileVersion)
    throw std::runtime_error("not a version 2 bookmark file");
  std::vector<NWayBookmark> bookmarks;
  for (const JsonValue& bookmark : Items(root, "bookmarks")) bookmarks.push_back(ReadBookmark(bookmark));
  return bookmarks;
}

}  // namespace Tarnwell
