// Patches between real trees, checked against GNU patch, git apply and GNU diff.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "analysis/patch_applier.h"
#include "analysis/patch_writer.h"
#include "analysis/whole_file.h"
#include "support/file_trees.h"
#include "support/test_support.h"
#include "text_fixtures.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::LicenseText;
using TestKit::ReadFile;
using TestKit::ShellQuote;
using TestKit::WriteFile;

using TestKit::MakeTree;
using TestKit::ReadTree;
using TestKit::RunIn;
using Tree = TestKit::FileTree;

// Returns count lines of text from index from, each ended by a line feed. A range past the end is
// cut at the last line, so from 0 with count 40 on a 30-line text gives all 30.
std::string Lines(const std::string& text, size_t from, size_t count) {
  auto lines = TestKit::Lines(text);
  std::string out;
  for (size_t i = from; i < std::min(lines.size(), from + count); ++i) out += lines[i] + "\n";
  return out;
}

// text with its first and last lines changed and a few lines replaced and added in between.
std::string Edited(const std::string& text) {
  auto lines = TestKit::Lines(text);
  // The text must have at least one line, since front and back are used unchecked.
  lines.front() = "A new first line";
  lines.back() = "A new last line";
  // Starting at index 30 and stepping by 45, while more than 40 lines lie beyond, one line is
  // prefixed and a new line goes in nine below it. Each insertion grows the vector, so the second
  // edit lands at index 75 of the grown list.
  for (size_t at = 30; at + 40 < lines.size(); at += 45) {
    lines[at] = "Changed: " + lines[at];
    lines.insert(lines.begin() + at + 9, "An added line after " + std::to_string(at));
  }
  return TestKit::JoinLines(lines);
}

// Built once and shared by every test: SetUp writes it as tree a, and CopyOfOld copies it.
// removed.txt exists only on this side, so every patch must delete it.
const Tree& OldTree() {
  static const Tree tree = {
      {"COPYING", LicenseText("GPL-2")},
      {"lib/LGPL", LicenseText("LGPL-2.1")},
      {"docs/MPL", LicenseText("MPL-2.0")},
      {"removed.txt", LicenseText("BSD")},
      {"edges.txt", LicenseText("Apache-2.0")},
      {"one.txt", "single line\n"},
  };
  return tree;
}

// On the new side, COPYING and one.txt get different texts, while lib/LGPL and edges.txt get
// scattered edits, including new first and last lines. docs/MPL is unchanged, and added/new
// file.txt is new, with a blank in its path.
const Tree& NewTree() {
  static const Tree tree = {
      {"COPYING", LicenseText("GPL-3")},
      {"lib/LGPL", Edited(LicenseText("LGPL-2.1"))},
      {"docs/MPL", LicenseText("MPL-2.0")},
      {"added/new file.txt", Lines(LicenseText("Apache-2.0"), 0, 40)},
      {"edges.txt", Edited(LicenseText("Apache-2.0"))},
      {"one.txt", "another line\n"},
  };
  return tree;
}

class PatchRealToolsTest : public testing::Test {
 protected:
  // Both trees go under the temp folder as a and b, the layout that diff -ruN and patch -p1 work
  // on.
  void SetUp() override {
    MakeTree(dir_ / "a", OldTree());
    MakeTree(dir_ / "b", NewTree());
  }

  // A copy of the old tree; with shift, 1 to 3 lines are put into texts that change, away
  // from their changes, so that the later hunks sit that much lower.
  std::string CopyOfOld(const std::string& name, bool shift) {
    Tree tree = OldTree();
    if (shift) {
      const struct {
        const char* path;
        size_t afterLine, lines;
      } shifts[] = {{"one.txt", 0, 1}, {"lib/LGPL", 15, 2}, {"edges.txt", 15, 3}};
      for (const auto& s : shifts) {
        auto lines = TestKit::Lines(tree[s.path]);
        for (size_t i = 0; i < s.lines; ++i) lines.insert(lines.begin() + s.afterLine, "shifted " + std::to_string(i));
        tree[s.path] = TestKit::JoinLines(lines);
      }
    }
    MakeTree(dir_ / name, tree);
    return dir_ / name;
  }

  TestKit::ScopedTempDir dir_;
};

// Writes one patch with MakeFilePatch for the union of both trees' paths. Both GNU patch and git
// apply must rebuild the new tree from a fresh copy of the old one.
TEST_F(PatchRealToolsTest, OurPatchAppliesWithGnuPatchAndGitApply) {
  std::set<std::string> paths;
  for (const auto& [path, content] : OldTree()) paths.insert(path);
  for (const auto& [path, content] : NewTree()) paths.insert(path);
  std::vector<FilePatch> patches;
  for (const std::string& path : paths) {
    const std::string oldPath = OldTree().count(path) ? dir_ / ("a/" + path) : "";
    const std::string newPath = NewTree().count(path) ? dir_ / ("b/" + path) : "";
    patches.push_back(MakeFilePatch(oldPath, newPath, path, 3));
  }
  const std::string patchFile = dir_ / "ours.patch";
  ASSERT_TRUE(WriteWholeFile(JoinFilePatches(patches), patchFile));

  const std::string withPatch = CopyOfOld("with-patch", false), withGit = CopyOfOld("with-git", false);
  EXPECT_EQ(RunIn(withPatch, "patch -p1 -s --no-backup-if-mismatch -i " + ShellQuote(patchFile)), 0);
  // NewTree has no removed.txt, so equality also requires each tool to have deleted it.
  EXPECT_EQ(ReadTree(withPatch), NewTree());
  EXPECT_EQ(RunIn(withGit, "git apply " + ShellQuote(patchFile)), 0);
  EXPECT_EQ(ReadTree(withGit), NewTree());
}

// Exact-form patches, applied with ApplyPatch, must reproduce files byte for byte: a missing final
// line feed, a final line feed that is lost or never there, and CR LF endings. A second run must
// refuse every entry and change nothing.
TEST_F(PatchRealToolsTest, OurExactPatchRebuildsTheNewTreeOnceAndChangesNothingTheSecondTime) {
  Tree oldTree = OldTree(), newTree = NewTree();
  const std::string longText = LicenseText("GPL-2");
  oldTree["no final line end.txt"] = longText + "last";
  newTree["no final line end.txt"] = Edited(longText) + "last";
  oldTree["ends open.txt"] = "a\nb\n";
  // The last line changes and the final line feed goes away at the same time, while "added
  // open.txt" is created without one.
  newTree["ends open.txt"] = "a\nB";
  newTree["added open.txt"] = "one line";
  // Only the middle line of crlf.txt changes, and every line keeps its CR.
  oldTree["crlf.txt"] = "one\r\ntwo\r\nthree\r\n";
  newTree["crlf.txt"] = "one\r\n2\r\nthree\r\n";
  MakeTree(dir_ / "a2", oldTree);
  MakeTree(dir_ / "b2", newTree);
  std::set<std::string> paths;
  for (const auto& [path, content] : oldTree) paths.insert(path);
  for (const auto& [path, content] : newTree) paths.insert(path);
  std::vector<FilePatch> patches;
  for (const std::string& path : paths) {
    const std::string oldPath = oldTree.count(path) ? dir_ / ("a2/" + path) : "";
    const std::string newPath = newTree.count(path) ? dir_ / ("b2/" + path) : "";
    patches.push_back(MakeFilePatch(oldPath, newPath, path, 3, PatchForm::Exact));
  }
  const auto entries = ParsePatchFile(JoinFilePatches(patches));
  // One selection flag per parsed entry, all set, so every entry is applied.
  const std::vector<bool> all(entries.size(), true);
  const std::string target = dir_ / "target";
  MakeTree(target, oldTree);

  std::vector<std::string> messages;
  EXPECT_TRUE(ApplyPatch(entries, all, target, messages));
  EXPECT_EQ(messages, std::vector<std::string>{});
  Tree patched = ReadTree(target);
  // ApplyPatch leaves a removed file in place but empty. It is checked here and then dropped
  // before the comparison with newTree.
  EXPECT_EQ(patched["removed.txt"], "") << "a removed file is left empty";
  patched.erase("removed.txt");
  EXPECT_EQ(patched, newTree);

  messages.clear();
  // On the second run each entry is refused with a message of its own, and the call returns false.
  EXPECT_FALSE(ApplyPatch(entries, all, target, messages));
  EXPECT_EQ(messages.size(), entries.size()) << "every entry is refused";
  patched = ReadTree(target);
  patched.erase("removed.txt");
  EXPECT_EQ(patched, newTree) << "the second run changes nothing";
}

// The text entry is applied even though the binary one is refused. The call returns false with a
// single message naming data.bin. one.txt gets its new text, and data.bin, which the target copy
// never had, is not created.
TEST_F(PatchRealToolsTest, TheTextPartOfOurPatchAppliesBesideABinaryFile) {
  WriteFile(dir_ / "a/data.bin", std::string("\0\1old", 5));
  WriteFile(dir_ / "b/data.bin", std::string("\0\1new", 5));
  const auto entries = ParsePatchFile(JoinFilePatches({MakeFilePatch(dir_ / "a/one.txt", dir_ / "b/one.txt", "one.txt", 3),
                                                       MakeFilePatch(dir_ / "a/data.bin", dir_ / "b/data.bin", "data.bin", 3)}));
  ASSERT_EQ(entries.size(), 2u);
  const std::string target = CopyOfOld("target", false);
  std::vector<std::string> messages;
  EXPECT_FALSE(ApplyPatch(entries, {true, true}, target, messages));
  EXPECT_EQ(messages, std::vector<std::string>{"Binary patch for data.bin - cannot auto-apply."});
  EXPECT_EQ(ReadFile(target + "/one.txt"), NewTree().at("one.txt"));
  EXPECT_FALSE(fs::exists(target + "/data.bin"));
}

TEST_F(PatchRealToolsTest, ABinaryChangeOfAGitPatchIsRefusedNotDropped) {
  const std::string repo = dir_ / "repo";
  MakeTree(repo, {{"one.txt", "single line\n"}});
  WriteFile(repo + "/data.bin", std::string("\0\1old", 5));
  // The -c options give git a user name and email, so the commit needs no user configuration.
  ASSERT_EQ(RunIn(repo, "git init -q && git add . && git -c user.name=t -c user.email=t@t commit -qm base"), 0);
  WriteFile(repo + "/one.txt", "another line\n");
  WriteFile(repo + "/data.bin", std::string("\0\1new", 5));
  // ../git.patch is relative to the repo folder, so the patch lands in dir_ beside it.
  ASSERT_EQ(RunIn(repo, "git diff --binary > ../git.patch"), 0);

  // The binary change must come out as a refused entry, not be dropped. The one.txt change still
  // applies, and the target's data.bin keeps its old bytes.
  const auto entries = ParsePatchFile(ReadWholeFile(dir_ / "git.patch"));
  const std::string target = CopyOfOld("target", false);
  WriteFile(target + "/data.bin", std::string("\0\1old", 5));
  std::vector<std::string> messages;
  EXPECT_FALSE(ApplyPatch(entries, std::vector<bool>(entries.size(), true), target, messages));
  EXPECT_EQ(messages, std::vector<std::string>{"Binary patch for data.bin - cannot auto-apply."});
  EXPECT_EQ(ReadFile(target + "/one.txt"), "another line\n");
  EXPECT_EQ(ReadFile(target + "/data.bin"), std::string("\0\1old", 5));
}

// git format-patch output wraps the diffs in mail text: a header before them and a signature after
// the last hunk. Parsing must still yield exactly the two file entries, and both must apply
// cleanly.
TEST_F(PatchRealToolsTest, AMailedGitPatchAppliesUpToItsSignature) {
  const std::string repo = dir_ / "repo";
  MakeTree(repo, OldTree());
  ASSERT_EQ(RunIn(repo, "git init -q && git add . && git -c user.name=t -c user.email=t@t commit -qm base"), 0);
  WriteFile(repo + "/one.txt", "another line\n");
  WriteFile(repo + "/COPYING", LicenseText("GPL-3"));
  ASSERT_EQ(RunIn(repo, "git -c user.name=t -c user.email=t@t commit -qam change && "
                        "git format-patch -1 --stdout > ../mail.patch"), 0);
  const std::string mail = ReadWholeFile(dir_ / "mail.patch");
  // Guards the premise: without a signature line the test would not exercise it.
  ASSERT_NE(mail.find("\n-- \n"), std::string::npos) << "the signature after the last hunk";

  const auto entries = ParsePatchFile(mail);
  ASSERT_EQ(entries.size(), 2u);
  const std::string target = CopyOfOld("target", false);
  std::vector<std::string> messages;
  EXPECT_TRUE(ApplyPatch(entries, {true, true}, target, messages));
  EXPECT_EQ(messages, std::vector<std::string>{});
  EXPECT_EQ(ReadFile(target + "/one.txt"), "another line\n");
  EXPECT_EQ(ReadFile(target + "/COPYING"), LicenseText("GPL-3"));
}

TEST_F(PatchRealToolsTest, GnuDiffPatchAppliesAsGnuPatchDoes) {
  // GNU diff exits with 1 when the trees differ.
  ASSERT_EQ(RunIn(dir_.Path(), "diff -ruN a b > p.patch"), 1);
  const auto entries = ParsePatchFile(ReadWholeFile(dir_ / "p.patch"));
  ASSERT_EQ(entries.size(), 6u);  // every path but the unchanged one
  // In each pass, the same GNU diff output is applied with ApplyPatch and with GNU patch to two
  // fresh copies. In the shifted pass the hunks sit 1 to 3 lines off, and both results must still
  // agree.
  for (const bool shift : {false, true}) {
    const std::string ours = CopyOfOld(shift ? "ours-shifted" : "ours", shift);
    const std::string gnu = CopyOfOld(shift ? "gnu-shifted" : "gnu", shift);
    std::vector<std::string> messages;
    EXPECT_TRUE(ApplyPatch(entries, std::vector<bool>(entries.size(), true), ours, messages));
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_EQ(RunIn(gnu, "patch -p1 -s --no-backup-if-mismatch -i " + ShellQuote(dir_ / "p.patch")), 0);

    Tree oursTree = ReadTree(ours), gnuTree = ReadTree(gnu);
    // GNU patch deletes removed.txt, while ApplyPatch leaves it empty. Once the file is dropped
    // from ours, the two trees must be equal.
    EXPECT_EQ(oursTree["removed.txt"], "") << "a removed file is left empty";
    EXPECT_EQ(gnuTree.count("removed.txt"), 0u);
    oursTree.erase("removed.txt");
    EXPECT_EQ(oursTree, gnuTree) << (shift ? "shifted" : "not shifted");
    // Only the unshifted pass can equal NewTree, since the shifted copies keep their inserted
    // lines.
    if (!shift) {
      EXPECT_EQ(oursTree, NewTree());
    }
  }
}

}  // namespace
}  // namespace Tarnwell
