#pragma once
#include <map>
#include <string>

namespace Tarnwell::TestKit {

// A folder's files: relative path -> content.
using FileTree = std::map<std::string, std::string>;

// Writes every file of tree below root, creating folders.
void MakeTree(const std::string& root, const FileTree& tree);

// Every regular file below root.
FileTree ReadTree(const std::string& root);

// Runs a shell command line (a fixed text of the test) in folder, its output dropped; its exit status.
int RunIn(const std::string& folder, const std::string& command);

}  // namespace Tarnwell::TestKit
