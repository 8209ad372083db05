/*
 * Turns comparison rows into the results view's tree of folder and file nodes. TreeBuilder appends
 * each node to ResultTree::nodes, records its index, links it under its parent or into topLevel,
 * and remembers folders by full path so each is made once. Folders passed in are built before any
 * file, so they come first at each level.
 */
#include "mainwindow/model/result_node.h"

#include <map>
#include <set>

namespace Tarnwell {
namespace {

class TreeBuilder {
 public:
  explicit TreeBuilder(ResultTree& tree) : tree_(tree) {}

  // The folder row of folderPath, with every enclosing folder made on the way.
  ResultNode* Folder(const std::string& folderPath) {
    ResultNode* parent = nullptr;
    size_t start = 0;
    // Walks each "/"-separated prefix in turn: "a/b" finds or makes "a", then "a/b" with "a" as
    // its parent.
    while (start <= folderPath.size()) {
      size_t slash = folderPath.find('/', start);
      size_t end = slash == std::string::npos ? folderPath.size() : slash;
      parent = GetOrCreateFolder(folderPath.substr(0, end), folderPath.substr(start, end - start), parent);
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    return parent;
  }

  void Add(std::unique_ptr<ResultNode> node) {
    // The index is taken before the push, so it equals the node's position in nodes.
    node->index = static_cast<uint32_t>(tree_.nodes.size());
    if (node->parent != nullptr) {
      node->parent->children.push_back(node.get());
    } else {
      tree_.topLevel.push_back(node.get());
    }
    tree_.nodes.push_back(std::move(node));
  }

 private:
  ResultNode* GetOrCreateFolder(const std::string& key, const std::string& name, ResultNode* parent) {
    auto found = folders_.find(key);
    // A folder already made is reused, so repeated paths share one node and one parent link.
    if (found != folders_.end()) return found->second;
    auto node = std::make_unique<ResultNode>();
    node->isFolder = true;
    node->path = key;
    node->name = name;
    node->parent = parent;
    ResultNode* raw = node.get();
    folders_.emplace(key, raw);
    Add(std::move(node));
    return raw;
  }

  ResultTree& tree_;
  std::map<std::string, ResultNode*> folders_;
};

}  // namespace

std::pair<std::string, std::string> SplitRelativePath(const std::string& relativePath) {
  // Listings join folders with "/"; "\" is a character of a Linux file name.
  size_t slash = relativePath.rfind('/');
  if (slash == std::string::npos) return {"", relativePath};
  return {relativePath.substr(0, slash), relativePath.substr(slash + 1)};
}

ResultTree BuildResultTree(const std::vector<ComparisonResult>& results, bool flat,
                           const std::vector<std::string>& folders) {
  ResultTree tree;
  TreeBuilder builder(tree);
  if (!flat) {
    for (const std::string& folder : folders) {
      // Empty folder strings are skipped, since top-level files have no folder node.
      if (!folder.empty()) builder.Folder(folder);
    }
  }
  for (const ComparisonResult& result : results) {
    auto [folder, name] = SplitRelativePath(result.relativePath);
    auto node = std::make_unique<ResultNode>();
    node->path = folder;
    node->name = name;
    // The node points into results, which must outlive the tree.
    node->result = &result;
    if (!flat && !folder.empty()) node->parent = builder.Folder(folder);
    builder.Add(std::move(node));
  }
  return tree;
}

std::vector<std::string> FoldersOfRows(const std::vector<ComparisonResult>& rows) {
  std::vector<std::string> folders;
  std::set<std::string> seen;
  for (const ComparisonResult& row : rows) {
    std::string folder = SplitRelativePath(row.relativePath).first;
    // Each "/" ends one prefix and the last pass, with npos, takes the whole folder: "a/b/c.txt"
    // yields "a" then "a/b"; a top-level file adds nothing.
    for (size_t end = folder.find('/'); ; end = folder.find('/', end + 1)) {
      std::string prefix = folder.substr(0, end);
      if (!prefix.empty() && seen.insert(prefix).second) folders.push_back(prefix);
      if (end == std::string::npos) break;
    }
  }
  return folders;
}

}  // namespace Tarnwell
