/*
 * Builds throwaway Git repositories for the source tests by driving the git command line. The
 * constructor makes a proj folder inside a temp folder and runs git init on branch main. Every
 * later step goes through Git, which runs in the work tree with system and global configuration
 * shut out and fixed identity, signing and line-ending settings, so results do not depend on the
 * machine. LsTreeBlobs turns ls-tree output into the listings tests compare against, and
 * MakeSampleHistory lays down the shared history.
 */
#include "sources/git_test_repository.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Tarnwell::TestKit {

// dir_ is declared before workTree_, so it is already built when dir_ / "proj" is formed here.
GitTestRepository::GitTestRepository() : workTree_(dir_ / "proj") {
  RunShell("mkdir -p " + ShellQuote(workTree_));
  Git("init -q -b main");
}

std::string GitTestRepository::Git(const std::string& args) const {
  // core.autocrlf=false keeps the bytes as written, which the CRLF content in the tests depends
  // on.
  CommandOutput result = RunShell("cd " + ShellQuote(workTree_) +
                                  " && GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null"
                                  " git -c user.name=Tarnwell -c user.email=tests@example.invalid"
                                  " -c commit.gpgsign=false -c core.autocrlf=false " +
                                  args);
  // A failing git call marks the test failed but still returns its output, so the caller goes on.
  EXPECT_EQ(result.exitCode, 0) << "git " << args;
  return result.out;
}

void GitTestRepository::Write(const std::string& relativePath, const std::string& content) const {
  WriteFile(workTree_ + "/" + relativePath, content);
}

void GitTestRepository::CommitAll(const std::string& message) const {
  Git("add -A");
  Git("commit -q -m " + ShellQuote(message));
}

std::string GitTestRepository::CommitId(const std::string& ref) const {
  // ^{commit} peels an annotated tag to its commit.
  std::string id = Git("rev-parse " + ShellQuote(ref + "^{commit}"));
  while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
  return id;
}

std::vector<std::pair<std::string, int64_t>> GitTestRepository::LsTreeBlobs(const std::string& ref) const {
  std::vector<std::pair<std::string, int64_t>> blobs;
  // -z ends each record with NUL and leaves paths unquoted, so names with spaces or non-ASCII
  // bytes come through as they are.
  std::string out = Git("ls-tree -r -l -z " + ShellQuote(ref));
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\0', start);
    // Handles a last record that has no NUL after it.
    if (end == std::string::npos) end = out.size();
    std::string record = out.substr(start, end - start);
    start = end + 1;
    // "<mode> <type> <id> <size>\t<path>"
    size_t tab = record.find('\t');
    std::istringstream fields(record.substr(0, tab));
    std::string mode, type, id, size;
    fields >> mode >> type >> id >> size;
    // Submodule entries have type commit and size "-", so only blob rows reach stoll.
    if (type == "blob") blobs.emplace_back(record.substr(tab + 1), std::stoll(size));
  }
  return blobs;
}

std::string SampleBinaryContent() {
  std::string content;
  // Four rounds of all 256 byte values, 1024 bytes, then mixed CR and LF line endings, for 1028
  // bytes in all.
  for (int round = 0; round < 4; ++round)
    for (int byte = 0; byte < 256; ++byte) content += static_cast<char>(byte);
  return content + "\r\n\n\r";
}

void MakeSampleHistory(const GitTestRepository& repository) {
  repository.Write("README.md", "# proj\n");
  repository.Write("src/main.c", "int main(void) { return 0; }\n");
  repository.Write("src/lib/util.h", "#pragma once\n");
  repository.Write("a-b.txt", "dash\n");
  repository.Write("a/x.txt", "in a\n");
  repository.Write("a0.txt", "zero\n");
  repository.Write("docs/space name.txt", "spaced\n");
  repository.Write("bin.dat", SampleBinaryContent());
  repository.Write("empty.txt", "");
  repository.CommitAll("first");
  // -a makes v1 a tag object, which the tests must peel to reach the commit.
  repository.Git("tag -a v1 -m 'release 1'");

  // The first commit's id becomes the target of the submodule entry below.
  std::string first = repository.CommitId("main");
  repository.Git("checkout -q -b feature");
  repository.Write("src/main.c", "int main(void) { return 1; }\n");
  // Made with ln because Write only creates regular files.
  RunShell("ln -s README.md " + ShellQuote(repository.WorkTree() + "/link"));
  repository.Git("add -A");
  // Mode 160000 adds a submodule entry to the index with no submodule checked out.
  repository.Git("update-index --add --cacheinfo 160000," + first + ",vendor/sub");
  repository.Git("commit -q -m feature");
  // Back on main before "second", so feature keeps the first README.
  repository.Git("checkout -q main");

  repository.Write("README.md", "# proj\n\nSecond version.\n");
  repository.Write("new.txt", "new\n");
  repository.CommitAll("second");
}

}  // namespace Tarnwell::TestKit
