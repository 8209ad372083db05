/*
 * Splits, joins and shortens '/'-separated paths as plain text for the breadcrumb bar. SplitPath
 * feeds both GetParentPath and SegmentPath, and both rebuild a path from the first segments with
 * Join.
 */
#include "mainwindow/model/breadcrumb_path.h"

namespace Tarnwell {
namespace {

std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> components;
  size_t start = 0;
  // The <= lets the piece after the last separator be read; empty pieces from "//" or a trailing
  // '/' are skipped.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) components.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return components;
}

std::string Join(const std::vector<std::string>& segments, size_t count) {
  std::string path;
  for (size_t i = 0; i < count; ++i) {
    // No separator follows a segment that already ends in '/', so the root is not doubled: {"/",
    // "a", "b"} joins to "/a/b".
    if (i > 0 && path.back() != '/') path += '/';
    path += segments[i];
  }
  return path;
}

}  // namespace

std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> segments;
  if (path.empty()) return segments;
  if (path.front() == '/') segments.emplace_back("/");
  for (std::string& component : Components(path)) segments.push_back(std::move(component));
  return segments;
}

std::string GetParentPath(const std::string& path) {
  if (path.empty()) return {};
  std::vector<std::string> segments = SplitPath(path);
  // A trailing separator means the last component is a folder the parent keeps.
  size_t kept = path.back() == '/' ? segments.size() : segments.size() - 1;
  std::string parent = Join(segments, kept);
  // "/a/" keeps {"/", "a"} and gives "/a"; "/a" keeps {"/"} and gives "/". For "/" the join gives
  // "/" again, so the root has no parent; a single name keeps nothing and gives empty.
  return parent == path ? std::string() : parent;
}

std::string SegmentPath(const std::vector<std::string>& segments, int index) {
  if (index < 0 || static_cast<size_t>(index) >= segments.size()) return {};
  return Join(segments, static_cast<size_t>(index) + 1);
}

}  // namespace Tarnwell
