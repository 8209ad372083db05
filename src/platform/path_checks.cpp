/*
 * Checks relative paths component by component, with '/' and '\' both counting as separators, and
 * joins paths. The component loops treat text at the ends and between two adjacent separators as a
 * component, which may be empty. IsInsideFolder works on resolved paths, comparing whole
 * components.
 */
#include "platform/path_checks.h"

#include <cctype>
#include <filesystem>

namespace Tarnwell {

bool HasParentComponent(std::string_view path) {
  size_t start = 0;
  // Using <= visits the last component even when it is empty: "a/../b" yields "a", "..", "b", and
  // "a/" yields "a", "".
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

bool IsRootedPath(std::string_view path) {
  if (path.empty()) return false;
  if (path[0] == '/' || path[0] == '\\') return true;
  // A drive root needs its separator: "a:b.txt" and "C:x.txt" are plain Linux names.
  return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
         (path[2] == '/' || path[2] == '\\');
}

bool IsSafeRelativePath(std::string_view path) {
  return !path.empty() && !IsRootedPath(path) && !HasParentComponent(path);
}

bool IsPlainRelativePath(std::string_view path) {
  if (!IsSafeRelativePath(path)) return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view component = path.substr(start, end - start);
    // This rejects "a//b", a trailing "a/" and "./a", each of which has an empty or "." component.
    if (component.empty() || component == ".") return false;
    start = end + 1;
  }
  return true;
}

std::string ToForwardSlashes(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

bool IsInsideFolder(const std::string& root, const std::string& candidate) {
  if (root.empty() || candidate.empty()) return false;  // no folder: nothing is inside
  std::error_code ec;
  auto canonicalRoot = std::filesystem::weakly_canonical(root, ec);
  if (ec) return false;
  auto canonicalCandidate = std::filesystem::weakly_canonical(candidate, ec);
  if (ec) return false;
  auto rootIt = canonicalRoot.begin();
  auto candIt = canonicalCandidate.begin();
  // Comparing by component rather than by string prefix keeps "/tmp/ab" from counting as inside
  // "/tmp/a".
  for (; rootIt != canonicalRoot.end(); ++rootIt, ++candIt) {
    if (rootIt->empty()) continue;  // trailing separator of the root
    if (candIt == canonicalCandidate.end() || *rootIt != *candIt) return false;
  }
  return true;
}

// Examples: "a/" + "/b" gives "a/b", "a" + "b" gives "a/b", and "" + "b" gives "b".
std::string JoinPath(const std::string& root, const std::string& relative) {
  if (root.empty()) return relative;
  if (relative.empty()) return root;
  bool rootEnds = root.back() == '/';
  bool relStarts = relative.front() == '/';
  if (rootEnds && relStarts) return root + relative.substr(1);
  if (rootEnds || relStarts) return root + relative;
  return root + "/" + relative;
}

}  // namespace Tarnwell
