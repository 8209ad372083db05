/*
 * Provides the fixtures behind the patch dialog tests: a before tree and an after tree, comparison
 * rows built from folders on disk, and a patch whose paths point outside the folder it is applied
 * to. The trees are built once and shared by reference. RowsOf reads the folders that MakeTree
 * wrote from those trees and returns rows in the shape the dialogs take as input.
 */
#include "compare/patch_fixture.h"

#include <filesystem>
#include <set>

#include "analysis/text_fixtures.h"

namespace Tarnwell::TestKit {
namespace {

std::string NumberedWith(int from, int to, int changed, const std::string& change) {
  std::string text;
  // Writes "line i" for each i from `from` to `to`, except that line `changed` becomes `change`.
  // NumberedWith(1, 60, 5, "changed 5") alters only the fifth line.
  for (int i = from; i <= to; ++i) text += i == changed ? change + "\n" : "line " + std::to_string(i) + "\n";
  return text;
}

}  // namespace

const FileTree& PatchOldTree() {
  // The static local is built on the first call. Every caller then gets a reference to the same
  // map, which stays valid for the whole run.
  static const FileTree tree = {
      {"src/main.c", Numbered(1, 60)},
      {"src/util.c", "int util(void) { return 1; }\n"},
      {"README", "Tarnwell\n\nCompares folders.\n"},
      {"removed.txt", "going away\n"},
      {"crlf.txt", "one\r\ntwo\r\nthree\r\n"},
      {"nonl.txt", "first\nlast\n"},
      {"space name.txt", "old words\n"},
  };
  return tree;
}

const FileTree& PatchNewTree() {
  static const FileTree tree = {
      {"src/main.c", NumberedWith(1, 60, 5, "changed 5") + "line 61\n"},
      {"src/util.c", "int util(void) { return 1; }\n"},
      {"README", "Tarnwell\n\nCompares folders, N ways.\nAnd more.\n"},
      {"added/new.txt", "brand new\n"},
      {"crlf.txt", "one\r\n2\r\nthree\r\n"},
      {"nonl.txt", "first\nlast, no line feed"},
      {"space name.txt", "new words\n"},
  };
  return tree;
}

std::vector<ComparisonResult> RowsOf(const std::vector<std::string>& roots) {
  // The std::set merges paths held by several roots and sorts them, which gives the rows in path
  // order. Roots that are empty or are not folders add nothing.
  std::set<std::string> paths;
  for (const std::string& root : roots)
    if (!root.empty() && std::filesystem::is_directory(root)) {
      for (const auto& [path, content] : ReadTree(root)) paths.insert(path);
    }
  std::vector<ComparisonResult> rows;
  for (const std::string& path : paths) {
    ComparisonResult row;
    row.relativePath = path;
    // Every row holds one instance per root, in root order, including roots that lack the file.
    // Such an instance only records its source index and exists = false.
    for (size_t i = 0; i < roots.size(); ++i) {
      FileInstance instance;
      instance.sourceIndex = i;
      const std::string file = roots[i] + "/" + path;
      // Only regular files count. An empty root never exists, even if "/" + path would name a
      // file.
      instance.exists = !roots[i].empty() && std::filesystem::is_regular_file(file);
      if (instance.exists) {
        instance.isLocal = true;
        instance.absolutePath = file;
        instance.listedPath = path;
        instance.size = static_cast<int64_t>(std::filesystem::file_size(file));
      }
      row.instances.push_back(instance);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string EscapingPatch(const std::string& outside) {
  // The patch has three sections: "../evil" reaches the parent folder, the absolute path `outside`
  // points elsewhere, and the third creates inside.txt from /dev/null. The adjacent literals are
  // joined at compile time, before `outside` is appended.
  return "--- a/../evil\n+++ b/../evil\n@@ -0,0 +1 @@\n+escaped\n"
         "--- " + outside + "\n+++ " + outside + "\n@@ -0,0 +1 @@\n+escaped\n"
         "--- /dev/null\n+++ b/inside.txt\n@@ -0,0 +1 @@\n+stayed inside\n";
}

}  // namespace Tarnwell::TestKit
