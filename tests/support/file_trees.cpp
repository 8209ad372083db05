#include "support/file_trees.h"

#include <filesystem>

#include "support/test_support.h"

namespace Tarnwell::TestKit {

namespace fs = std::filesystem;

void MakeTree(const std::string& root, const FileTree& tree) {
  fs::create_directories(root);
  for (const auto& [path, content] : tree) WriteFile(root + "/" + path, content);
}

FileTree ReadTree(const std::string& root) {
  FileTree tree;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) tree[fs::relative(entry.path(), root).string()] = ReadFile(entry.path());
  return tree;
}

int RunIn(const std::string& folder, const std::string& command) {
  return RunShell("cd " + ShellQuote(folder) + " && " + command + " 2>&1").exitCode;
}

}  // namespace Tarnwell::TestKit
