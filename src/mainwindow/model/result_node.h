#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/comparison_result.h"

namespace Tarnwell {

// One row of the results view: a folder, or a result inside its folder.
struct ResultNode {
  bool isFolder = false;
  // A folder's full relative path; a result's folder ("" at the top). Always "/" separators.
  std::string path;
  std::string name;                          // the folder's or the file's own name
  const ComparisonResult* result = nullptr;  // into the shown rows; null for folders
  ResultNode* parent = nullptr;              // the enclosing folder; null at the top
  std::vector<ResultNode*> children;         // a folder's rows, in insertion order
  uint32_t index = 0;                        // its place in ResultTree::nodes
};

// The rows of the results view, owned in creation order.
struct ResultTree {
  std::vector<std::unique_ptr<ResultNode>> nodes;
  std::vector<ResultNode*> topLevel;
};

// The rows for results in the given order: a flat list, or a folder tree in which every folder
// of `folders` appears even when none of its files is shown (folder rows first at every level,
// then nothing is sorted). Folder names compare byte by byte.
ResultTree BuildResultTree(const std::vector<ComparisonResult>& results, bool flat,
                           const std::vector<std::string>& folders);

// The folder and the name of a relative path, split at its last "/" only ("\" is part of a
// Linux name): "a/b/x.txt" → {"a/b", "x.txt"}, "back\slash.txt" → {"", "back\slash.txt"}.
std::pair<std::string, std::string> SplitRelativePath(const std::string& relativePath);

// Every folder that holds a row, each prefix once, in order of first occurrence.
std::vector<std::string> FoldersOfRows(const std::vector<ComparisonResult>& rows);

}  // namespace Tarnwell
