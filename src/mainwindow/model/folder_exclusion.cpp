/*
 * Gathers candidate folders either from the paths of result rows or from a walk of the local
 * source folders on disk. It turns that sorted set into a parent-first tree for the exclusion
 * dialog. It appends chosen folders or suggested patterns to the exclude filters, skipping ones
 * already there. It also produces the status texts that report how many rules were added.
 */
#include "mainwindow/model/folder_exclusion.h"

#include <filesystem>
#include <map>
#include <system_error>

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;

// Matches the pattern on any rule, include or exclude alike, unlike the exclude-only check in
// AddFolderExclusions.
bool HasPattern(const std::vector<FilterRule>& filters, const std::string& pattern) {
  for (const FilterRule& rule : filters) {
    if (rule.pattern == pattern) return true;
  }
  return false;
}

// Adds the nodes of path split at separator, starting from the hidden root.
void AddPathNodes(const std::string& path, char separator, std::vector<ExclusionTreeNode>& nodes,
                  std::map<std::string, int>& nodeOfKey) {
  // current is the index of the parent for the next part, with -1 for the hidden root; key is the
  // path prefix built so far.
  int current = -1;
  std::string key;
  size_t start = 0;
  // Using <= lets the last part, which ends at path.size(), be handled; empty parts from doubled,
  // leading or trailing separators are skipped by the end > start test.
  while (start <= path.size()) {
    size_t end = path.find(separator, start);
    if (end == std::string::npos) end = path.size();
    if (end > start) {
      const std::string part = path.substr(start, end - start);
      key = key.empty() ? part : key + separator + part;
      // emplace reuses the node of a prefix already seen. For example, "a/b" then "a/c" gives a(0,
      // parent -1) and a/b(1, parent 0), then finds a at 0 and adds a/c(2, parent 0).
      auto [found, added] = nodeOfKey.emplace(key, static_cast<int>(nodes.size()));
      if (added) nodes.push_back({key, part, current});
      current = found->second;
    }
    start = end + 1;
  }
}

void WalkSource(const fs::path& root, FolderSet& folders) {
  std::error_code error;
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
  for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
    std::error_code entryError;  // an entry that cannot be looked at is left out
    // Symbolic links are skipped even when they point at folders.
    if (it->is_symlink(entryError) || !it->is_directory(entryError)) continue;
    // generic_string yields "/" separators, so the keys split cleanly at "/" in
    // BuildExclusionTree.
    const std::string relative = it->path().lexically_relative(root).generic_string();
    if (!relative.empty() && relative != ".") folders.insert(relative);
    // Top-level entries have depth 0, so with a limit of 64, folders at depth 63 are still listed
    // but not entered.
    if (it.depth() + 1 >= kMaxExclusionWalkDepth) it.disable_recursion_pending();
  }
}

}  // namespace

FolderSet FoldersOfResultRows(const std::vector<ComparisonResult>& rows) {
  FolderSet folders;
  for (const ComparisonResult& row : rows) {
    // Either separator ends the folder part: "a/b\c.txt" gives "a/b", while a file at the top
    // level adds nothing.
    const size_t cut = row.relativePath.find_last_of("/\\");
    if (cut != std::string::npos) folders.insert(row.relativePath.substr(0, cut));
  }
  return folders;
}

FolderSet FoldersOfSourceTrees(const std::vector<SourceLocation>& sources) {
  FolderSet folders;
  for (const SourceLocation& source : sources) {
    if (source.type == LOCAL_PATH && !source.location.empty()) WalkSource(source.location, folders);
  }
  return folders;
}

std::vector<ExclusionTreeNode> BuildExclusionTree(const FolderSet& folders) {
  std::vector<ExclusionTreeNode> nodes;
  std::map<std::string, int> nodeOfKey;
  for (const std::string& path : folders) {
    AddPathNodes(path, '/', nodes, nodeOfKey);
    // A node keyed by the whole path is missing when the path had empty parts. For example, "/a"
    // first gives node "a", then the split at "\" adds a root node "/a".
    if (nodeOfKey.count(path) == 0) AddPathNodes(path, '\\', nodes, nodeOfKey);
  }
  return nodes;
}

int AddFolderExclusions(std::vector<FilterRule>& filters, const std::vector<std::string>& keys) {
  int added = 0;
  for (const std::string& key : keys) {
    const std::string pattern = key + "/*";
    bool present = false;
    // Only exclude rules count as present, so a matching include rule still gets the exclude
    // appended. Rules appended earlier in this loop are checked too, so a key listed twice is
    // added once.
    for (const FilterRule& rule : filters) present |= rule.isExclude && rule.pattern == pattern;
    if (present) continue;
    filters.push_back(FilterRule{pattern, false, true});
    ++added;
  }
  return added;
}

std::vector<bool> SuggestionsAlreadyPresent(const std::vector<FilterRule>& filters,
                                            const std::vector<std::string>& patterns) {
  std::vector<bool> present;
  // One flag per pattern, in the order of patterns.
  for (const std::string& pattern : patterns) present.push_back(HasPattern(filters, pattern));
  return present;
}

int AddSuggestedPatterns(std::vector<FilterRule>& filters, const std::vector<std::string>& patterns) {
  int added = 0;
  for (const std::string& pattern : patterns) {
    // Rules appended by this loop are checked as well, so a duplicated pattern is added only once.
    if (HasPattern(filters, pattern)) continue;
    filters.push_back(FilterRule{pattern, false, true});
    ++added;
  }
  return added;
}

std::string SuggestedPatternsStatusText(int added) {
  if (added == 0) return "Selected patterns were already in your exclude filters.";
  // Example: 1 gives "Added 1 suggested pattern to exclude filters...", and 3 gives "Added 3
  // suggested patterns...".
  return "Added " + std::to_string(added) + " suggested pattern" + (added == 1 ? "" : "s") +
         " to exclude filters. Click Compare to apply.";
}

std::string FolderExclusionsAddedText(int added) {
  return std::to_string(added) + " folder exclusion(s) added. Run comparison to apply.";
}

std::string FoldersFoundText(size_t count) { return std::to_string(count) + " folders found"; }

}  // namespace Tarnwell
