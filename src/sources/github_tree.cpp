/*
 * Turns a recursive tree response into its blob entries, reading the string and size members
 * leniently so a malformed item gets empty values instead of failing the whole list.
 */
#include "sources/github_tree.h"

#include <exception>

#include "core/json_reader.h"

namespace Tarnwell {
namespace {

std::string StringMember(const JsonValue& object, const std::string& key) {
  const JsonValue& member = object.Get(key);
  return member.kind == JsonKind::String ? member.stringValue : std::string();
}

int64_t SizeMember(const JsonValue& object) {
  const JsonValue& member = object.Get("size");
  // NaN also fails the > 0 test, so it reads as 0 like negatives.
  if (member.kind != JsonKind::Number || !(member.numberValue > 0)) return 0;
  // Values from about 9.2e18 upward would overflow the cast, so they clamp to INT64_MAX.
  if (member.numberValue >= 9.2e18) return INT64_MAX;
  return static_cast<int64_t>(member.numberValue);
}

}  // namespace

std::vector<GitHubTreeEntry> ParseGitHubTree(const std::string& text) {
  JsonValue document;
  try {
    document = ParseJson(text);
  } catch (const std::exception&) {
    return {};
  }
  const JsonValue& tree = document.Get("tree");
  if (tree.kind != JsonKind::Array) return {};
  std::vector<GitHubTreeEntry> entries;
  for (const JsonValue& item : tree.items) {
    if (item.kind != JsonKind::Object) continue;
    GitHubTreeEntry entry;
    entry.type = StringMember(item, "type");
    if (entry.type != "blob") continue;
    entry.path = StringMember(item, "path");
    entry.sha = StringMember(item, "sha");
    entry.size = SizeMember(item);
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace Tarnwell
