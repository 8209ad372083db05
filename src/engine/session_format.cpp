// The session file text: SessionManager::SerializeSession and DeserializeSession.
#include <stdexcept>
#include <utility>

#include "core/json_escape.h"
#include "core/json_reader.h"
#include "core/logger.h"
#include "engine/session_manager.h"

namespace Tarnwell {
namespace {

const char* Bool(bool value) { return value ? "true" : "false"; }

// A quoted text in the session layout, which writes only tab, line feed and carriage
// return as short escapes.
std::string SessionText(std::string_view text) { return JsonQuote(text, JsonShortEscapes::TabAndLineEnds); }

// One indented line "<indent>"key": value" without its line end.
std::string Member(int indent, const char* key, const std::string& value) {
  // The caller appends the comma and line end, because these depend on whether another member
  // follows.
  return std::string(indent, ' ') + "\"" + key + "\": " + value;
}

void ReadBool(const JsonValue& object, const char* key, bool& field) {
  // A missing key, or one whose value is of another kind, leaves field unchanged, so
  // DeserializeSession keeps the SessionData default for it.
  if (object.Has(key) && object.Get(key).kind == JsonKind::Bool) field = object.Get(key).boolValue;
}

void ReadText(const JsonValue& object, const char* key, std::string& field) {
  if (object.Has(key) && object.Get(key).kind == JsonKind::String) field = object.Get(key).stringValue;
}

void ReadInt(const JsonValue& object, const char* key, int32_t& field) {
  if (object.Has(key) && object.Get(key).kind == JsonKind::Number) field = object.Get(key).AsClampedInt32();
}

// DeserializeSession calls this for the root and then for "options", so a value in the section
// overrides the same key at the top level.
void ReadOptions(const JsonValue& object, SessionData& session) {
  ReadBool(object, "deepComparison", session.deepComparison);
  ReadBool(object, "ignoreCase", session.ignoreCase);
  ReadBool(object, "useRegex", session.useRegex);
  ReadText(object, "includeFilter", session.includeFilter);
  ReadText(object, "excludeFilter", session.excludeFilter);
}

void ReadViewSettings(const JsonValue& object, SessionData& session) {
  ReadBool(object, "showIdentical", session.showIdentical);
  ReadBool(object, "showDifferent", session.showDifferent);
  ReadBool(object, "showOnlyLeft", session.showOnlyLeft);
  ReadBool(object, "showOnlyRight", session.showOnlyRight);
  ReadInt(object, "activeTab", session.activeTab);
}

// An entry whose file or status is not a string is skipped; when a file repeats, the last status
// read is kept.
void ReadReviewStatus(const JsonValue& list, SessionData& session) {
  for (const JsonValue& entry : list.items) {
    const JsonValue& file = entry.Get("file");
    const JsonValue& status = entry.Get("status");
    if (file.kind == JsonKind::String && status.kind == JsonKind::String)
      session.reviewStatus[file.stringValue] = status.stringValue;
  }
}

// Notes of a file that appears in several entries are appended to one list in file order; a field
// missing from a note keeps HunkAnnotation's default.
void ReadAnnotations(const JsonValue& list, SessionData& session) {
  for (const JsonValue& entry : list.items) {
    const JsonValue& file = entry.Get("file");
    if (file.kind != JsonKind::String || !entry.Has("notes")) continue;
    for (const JsonValue& note : entry.Get("notes").items) {
      HunkAnnotation annotation;
      ReadInt(note, "hunk", annotation.hunkIndex);
      ReadText(note, "text", annotation.text);
      ReadText(note, "ts", annotation.timestamp);
      session.annotations[file.stringValue].push_back(std::move(annotation));
    }
  }
}

void WriteReviewStatus(const SessionData& session, std::string& out) {
  // Starts with a comma because SerializeSession writes "pinned" as its last member without one.
  out += ",\n  \"reviewStatus\": [\n";
  bool first = true;
  for (const auto& [file, status] : session.reviewStatus) {
    // Entries come in map order, sorted by path, with a comma before every entry but the first.
    if (!first) out += ",\n";
    first = false;
    out += "    {\"file\":" + SessionText(file) + ",\"status\":" + SessionText(status) + "}";
  }
  out += "\n  ]";
}

void WriteAnnotations(const SessionData& session, std::string& out) {
  out += ",\n  \"annotations\": [\n";
  bool firstFile = true;
  for (const auto& [file, notes] : session.annotations) {
    // Files without notes are skipped; when every file is empty, the array is written with no
    // entries and still parses.
    if (notes.empty()) continue;
    if (!firstFile) out += ",\n";
    firstFile = false;
    out += "    {\"file\":" + SessionText(file) + ",\"notes\":[\n";
    for (size_t i = 0; i < notes.size(); ++i) {
      if (i > 0) out += ",\n";
      out += "      {\"hunk\":" + std::to_string(notes[i].hunkIndex) + ",\"text\":" + SessionText(notes[i].text) +
             ",\"ts\":" + SessionText(notes[i].timestamp) + "}";
    }
    out += "\n    ]}";
  }
  out += "\n  ]";
}

// The option and view keys the reader also takes at the top level; the writer puts them into
// "options" and "viewSettings".
constexpr std::pair<const char*, const char*> kTopLevelKeys[] = {
    {"deepComparison", "options"},   {"ignoreCase", "options"},        {"useRegex", "options"},
    {"includeFilter", "options"},    {"excludeFilter", "options"},     {"showIdentical", "viewSettings"},
    {"showDifferent", "viewSettings"}, {"showOnlyLeft", "viewSettings"}, {"showOnlyRight", "viewSettings"},
    {"activeTab", "viewSettings"}};

// Whether kept holds everything of original: the same scalars, arrays of the same length
// holding their elements, objects holding every member. A null (also an empty [] or {}) holds
// nothing to lose.
bool Holds(const JsonValue& kept, const JsonValue& original) {
  // For example, kept {"a":1,"b":2} holds original {"a":1}, but kept [1] does not hold [1,2]:
  // extra members in kept never matter, extra array items do.
  if (original.kind == JsonKind::Null) return true;
  if (kept.kind != original.kind) return false;
  switch (original.kind) {
    case JsonKind::Bool: return kept.boolValue == original.boolValue;
    // Numbers must be exactly equal as held in numberValue.
    case JsonKind::Number: return kept.numberValue == original.numberValue;
    case JsonKind::String: return kept.stringValue == original.stringValue;
    case JsonKind::Array:
      if (kept.items.size() != original.items.size()) return false;
      for (size_t i = 0; i < original.items.size(); ++i)
        if (!Holds(kept.items[i], original.items[i])) return false;
      return true;
    // Objects reach this branch: every member of original must be held by the member of the same
    // key in kept.
    default:
      for (const auto& [key, value] : original.members)
        if (!Holds(kept.Get(key), value)) return false;
      return true;
  }
}

// A top-level key of the older layout is held when the writer's section has it of that kind.
bool HoldsTopLevelKey(const JsonValue& kept, const std::string& key, const JsonValue& value) {
  // Only the kind is compared, not the value, so a top-level "ignoreCase": true is held when
  // "options" has any Bool for ignoreCase. A key outside the table is not held.
  for (const auto& [name, section] : kTopLevelKeys)
    if (key == name) return kept.Get(section).Get(key).kind == value.kind;
  return false;
}

}  // namespace

bool SessionManager::SerializationKeeps(const std::string& text, const SessionData& session) {
  // Both sides are compared as parsed values, so spacing and member order do not matter.
  const JsonValue original = ParseJson(text);
  const JsonValue kept = ParseJson(SerializeSession(session));
  // Only the original's top-level members are checked, each at the same key or, for the keys of
  // kTopLevelKeys, inside the writer's section; members the writer adds are ignored.
  for (const auto& [key, value] : original.members)
    if (!Holds(kept.Get(key), value) && !HoldsTopLevelKey(kept, key, value)) return false;
  return true;
}

std::string SessionManager::SerializeSession(const SessionData& session) {
  // The layout is fixed: two-space indentation and the sections in this order, with "reviewStatus"
  // and "annotations" written only when they are non-empty.
  std::string out = "{\n";
  out += Member(2, "name", SessionText(session.name)) + ",\n";
  out += Member(2, "timestamp", SessionText(session.timestamp)) + ",\n";
  out += Member(2, "isNWayMode", Bool(session.isNWayMode)) + ",\n";
  out += Member(2, "sources", "[") + "\n";
  for (size_t i = 0; i < session.sourcePaths.size(); ++i) {
    // A source past the end of sourceTypes is written as "local", the same default
    // DeserializeSession uses.
    const std::string type = i < session.sourceTypes.size() ? session.sourceTypes[i] : "local";
    out += "    {\n";
    out += Member(6, "path", SessionText(session.sourcePaths[i])) + ",\n";
    out += Member(6, "type", SessionText(type)) + "\n";
    // The last source gets no comma; with two sources the first closes with "}," and the second
    // with "}".
    out += i + 1 < session.sourcePaths.size() ? "    },\n" : "    }\n";
  }
  out += "  ],\n";
  out += Member(2, "options", "{") + "\n";
  out += Member(4, "deepComparison", Bool(session.deepComparison)) + ",\n";
  out += Member(4, "ignoreCase", Bool(session.ignoreCase)) + ",\n";
  out += Member(4, "includeFilter", SessionText(session.includeFilter)) + ",\n";
  out += Member(4, "excludeFilter", SessionText(session.excludeFilter)) + ",\n";
  out += Member(4, "useRegex", Bool(session.useRegex)) + "\n";
  out += "  },\n";
  out += Member(2, "viewSettings", "{") + "\n";
  out += Member(4, "showIdentical", Bool(session.showIdentical)) + ",\n";
  out += Member(4, "showDifferent", Bool(session.showDifferent)) + ",\n";
  out += Member(4, "showOnlyLeft", Bool(session.showOnlyLeft)) + ",\n";
  out += Member(4, "showOnlyRight", Bool(session.showOnlyRight)) + ",\n";
  out += Member(4, "activeTab", std::to_string(session.activeTab)) + "\n";
  out += "  },\n";
  out += Member(2, "stats", "{") + "\n";
  // Statistics that were not recorded are written as -1 and read back as -1.
  out += Member(4, "totalFiles", std::to_string(session.totalFiles)) + ",\n";
  out += Member(4, "identical", std::to_string(session.identical)) + ",\n";
  out += Member(4, "different", std::to_string(session.different)) + ",\n";
  out += Member(4, "orphans", std::to_string(session.orphans)) + ",\n";
  out += Member(4, "lastAccessed", SessionText(session.lastAccessed)) + "\n";
  out += "  },\n";
  // No comma or line end here: each optional section starts with ",\n", and the closing line
  // supplies the final line end.
  out += Member(2, "pinned", Bool(session.pinned));
  if (!session.reviewStatus.empty()) WriteReviewStatus(session, out);
  if (!session.annotations.empty()) WriteAnnotations(session, out);
  out += "\n}\n";
  return out;
}

bool SessionManager::DeserializeSession(const std::string& text, SessionData& session) {
  // Reset first, so a rejected text leaves a default session and any key missing from an accepted
  // text keeps its default, such as -1 for the stats and true for the show flags.
  session = SessionData();
  JsonValue root;
  try {
    // A std::runtime_error from ParseJson is logged and turned into false.
    root = ParseJson(text);
  } catch (const std::runtime_error& e) {
    Logger::Instance().Error(std::string("Failed to parse session JSON: ") + e.what());
    return false;
  }
  if (root.kind != JsonKind::Object) {
    Logger::Instance().Error("SessionManager: Session JSON is not an object");
    return false;
  }
  ReadText(root, "name", session.name);
  ReadText(root, "timestamp", session.timestamp);
  ReadBool(root, "isNWayMode", session.isNWayMode);
  // Root-level options are read before the sections, so the older top-level layout is accepted,
  // and the writer's sections win when both are present.
  ReadOptions(root, session);
  ReadViewSettings(root, session);
  ReadOptions(root.Get("options"), session);
  ReadViewSettings(root.Get("viewSettings"), session);
  // The two lists stay index-aligned: a source without a type is local, a type without a path
  // names no source.
  for (const JsonValue& source : root.Get("sources").items) {
    // An entry without a string path is dropped whole, its type included.
    if (source.Get("path").kind != JsonKind::String) continue;
    session.sourcePaths.push_back(source.Get("path").stringValue);
    const JsonValue& type = source.Get("type");
    session.sourceTypes.push_back(type.kind == JsonKind::String ? type.stringValue : "local");
  }
  const JsonValue& stats = root.Get("stats");
  ReadInt(stats, "totalFiles", session.totalFiles);
  ReadInt(stats, "identical", session.identical);
  ReadInt(stats, "different", session.different);
  ReadInt(stats, "orphans", session.orphans);
  ReadText(stats, "lastAccessed", session.lastAccessed);
  // pinned is read at the top level, where SerializeSession writes it.
  ReadBool(root, "pinned", session.pinned);
  ReadReviewStatus(root.Get("reviewStatus"), session);
  ReadAnnotations(root.Get("annotations"), session);
  return true;
}

}  // namespace Tarnwell
