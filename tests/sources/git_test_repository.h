#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"

namespace Tarnwell::TestKit {

// A repository made with the git command line (`git init -b main`) in a fresh temp folder,
// with fixed identity and no user or system configuration.
class GitTestRepository {
 public:
  GitTestRepository();

  const std::string& WorkTree() const { return workTree_; }
  std::string GitDir() const { return workTree_ + "/.git"; }
  // The folder that holds the work tree, for more repositories beside it.
  const std::string& Folder() const { return dir_.Path(); }

  // Runs `git <args>` in the work tree and returns its standard output; fails the test
  // when git exits non-zero.
  std::string Git(const std::string& args) const;

  // Writes a file below the work tree.
  void Write(const std::string& relativePath, const std::string& content) const;
  // Stages everything and commits.
  void CommitAll(const std::string& message) const;
  // The full id of what ref names, peeled to its commit.
  std::string CommitId(const std::string& ref) const;

  // The blobs `git ls-tree -r -l -z <ref>` lists: path and size, in its order.
  std::vector<std::pair<std::string, int64_t>> LsTreeBlobs(const std::string& ref) const;

 private:
  ScopedTempDir dir_;
  std::string workTree_;
};

// The history the Git tests share, checked out at main with a clean work tree:
// - "first" (main~1, annotated tag v1): README.md, src/main.c, src/lib/util.h, a-b.txt,
//   a/x.txt, a0.txt (names whose tree order differs from plain sorting), "docs/space
//   name.txt", bin.dat (every byte value) and empty.txt;
// - branch feature on top of it: src/main.c changed, a symbolic link "link" to README.md
//   and a submodule entry vendor/sub;
// - "second" on main: README.md changed and new.txt added.
void MakeSampleHistory(const GitTestRepository& repository);

// bin.dat's content.
std::string SampleBinaryContent();

}  // namespace Tarnwell::TestKit
