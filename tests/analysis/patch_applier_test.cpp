/*
 * Tests ParsePatchFile and ApplyPatch, which apply the selected entries of a unified diff inside a
 * folder and report each refused entry as one message. A fixture keeps a temporary folder and a
 * helper that optionally writes x, applies a patch with every entry selected and returns the
 * messages. The tests cover where hunks land and which line ends they write, and refused entries
 * that leave their file while others still apply. They also cover non-regular targets, kept file
 * mode and unselected entries, and paths that would reach outside the folder.
 */
#include "analysis/patch_applier.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>

#include "support/test_support.h"
#include "text_fixtures.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::Numbered;
using TestKit::ReadFile;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

// Counts only the folder's direct entries, not those in subfolders.
size_t EntriesIn(const std::string& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class PatchApplierTest : public testing::Test {
 protected:
  // Writes the file x (unless before is none) and applies the patch text to the folder;
  // returns the messages, one line each.
  std::string Apply(const std::string& patch, const std::optional<std::string>& before) {
    // With no before text nothing is written, so x must already be absent for "added file" cases;
    // the loop below removes it first.
    if (before) WriteFile(dir_ / "x", *before);
    std::vector<std::string> messages;
    auto entries = ParsePatchFile(patch);
    // Every parsed entry is selected.
    const bool ok = ApplyPatch(entries, std::vector<bool>(entries.size(), true), dir_.Path(), messages);
    std::string out;
    for (const std::string& m : messages) out += m + "\n";
    // ApplyPatch must succeed exactly when it left no messages.
    EXPECT_EQ(ok, messages.empty());
    return out;
  }

  ScopedTempDir dir_;
};

TEST_F(PatchApplierTest, HunksApplyAtTheirPlaceOrNearby) {
  const std::string ten = Numbered(1, 10);
  struct Case {
    const char* name;
    std::optional<std::string> before;  // none: no file
    std::string patch, after;
  } cases[] = {
      {"added file", std::nullopt, "--- /dev/null\n+++ b/x\n@@ -0,0 +1,2 @@\n+a\n+b\n", "a\nb\n"},
      {"insertion after line 10", ten, "--- a/x\n+++ b/x\n@@ -10,0 +11,1 @@\n+eleven\n", ten + "eleven\n"},
      {"every line removed", "a\nb\n", "--- a/x\n+++ b/x\n@@ -1,2 +0,0 @@\n-a\n-b\n", ""},
      {"two lines inserted above since", "new 1\nnew 2\n" + ten,
       "--- a/x\n+++ b/x\n@@ -4,3 +4,3 @@\n line 4\n-line 5\n+five\n line 6\n",
       "new 1\nnew 2\n" + Numbered(1, 4) + "five\n" + Numbered(6, 10)},
      {"one line above wins over one below", "k\nv\nk\n", "--- a/x\n+++ b/x\n@@ -2,1 +2,1 @@\n-k\n+K\n", "K\nv\nk\n"},
      {"offset of earlier hunks", ten,
       "--- a/x\n+++ b/x\n@@ -1,1 +1,3 @@\n-line 1\n+a\n+b\n+c\n@@ -9,1 +11,1 @@\n-line 9\n+nine\n",
       "a\nb\nc\n" + Numbered(2, 8) + "nine\nline 10\n"},
      {"CR LF taken from the first line", "a\r\nb\nc", "--- a/x\n+++ b/x\n@@ -2,1 +2,1 @@\n-b\n+B\n", "a\r\nB\r\nc\r\n"},
      {"LF when the first line has none", "a\nb\r\n", "--- a/x\n+++ b/x\n@@ -1,1 +1,1 @@\n-a\n+A\n", "A\nb\n"},
      {"sub/../x is x", "old\n", "--- a/x\n+++ b/sub/../x\n@@ -1,1 +1,1 @@\n-old\n+new\n", "new\n"},
      {"new side without a final line end", "a\nb\n",
       "--- a/x\n+++ b/x\n@@ -1,2 +1,2 @@\n a\n-b\n+B\n\\ No newline at end of file\n", "a\nB"},
      {"added file without a final line end", std::nullopt,
       "--- /dev/null\n+++ b/x\n@@ -0,0 +1,1 @@\n+n\n\\ No newline at end of file\n", "n"},
      {"old side without a final line end", "a\r\nb",
       "--- a/x\n+++ b/x\n@@ -1,2 +1,2 @@\n a\n-b\n\\ No newline at end of file\n+b\n", "a\r\nb\r\n"},
      {"unchanged last line without a line end", "a\nb\nc",
       "--- a/x\n+++ b/x\n@@ -2,2 +2,2 @@\n-b\n+B\n c\n\\ No newline at end of file\n", "a\nB\nc"},
      {"marker away from the end", Numbered(1, 5),
       "--- a/x\n+++ b/x\n@@ -1,1 +1,1 @@\n-line 1\n+one\n\\ No newline at end of file\n", "one\n" + Numbered(2, 5)},
  };
  // The cases show several rules. A hunk two lines from its header still applies, and of two
  // equally near matches the earlier wins. Earlier hunks shift later ones. The first line's end is
  // used for every written line, a final end included. A "No newline" marker affects only the side
  // and last line it follows.
  for (const Case& c : cases) {
    fs::remove_all(dir_ / "x");
    EXPECT_EQ(Apply(c.patch, c.before), "") << c.name;
    EXPECT_EQ(ReadFile(dir_ / "x"), c.after) << c.name;
  }
  // Folders missing on the new path are created for an added file.
  EXPECT_EQ(Apply("--- /dev/null\n+++ b/deep/er/new.txt\n@@ -0,0 +1,1 @@\n+n\n", std::nullopt), "");
  EXPECT_EQ(ReadFile(dir_ / "deep/er/new.txt"), "n\n");
}

TEST_F(PatchApplierTest, RefusedEntriesLeaveTheirFilesAndTheOthersApply) {
  const std::string ten = Numbered(1, 10);
  WriteFile(dir_ / "good", "g\n");
  const std::string goodEntry = "--- a/good\n+++ b/good\n@@ -1,1 +1,1 @@\n-g\n+G\n";
  struct Case {
    const char* name;
    std::string entry, message;
  } cases[] = {
      {"old lines nowhere near", "--- a/x\n+++ b/x\n@@ -5,1 +5,1 @@\n-not there\n+y\n",
       "x: hunk 1 does not apply at line 5\n"},
      {"old lines four lines off", "--- a/x\n+++ b/x\n@@ -1,1 +1,1 @@\n-line 5\n+y\n",
       "x: hunk 1 does not apply at line 1\n"},
      {"old lines past the end", "--- a/x\n+++ b/x\n@@ -9,3 +9,3 @@\n line 9\n line 10\n-line 11\n+y\n",
       "x: hunk 1 does not apply at line 9\n"},
      {"second hunk fails after the first applied", "--- a/x\n+++ b/x\n@@ -1,1 +1,1 @@\n-line 1\n+one\n"
                                                    "@@ -8,1 +8,1 @@\n-nope\n+y\n",
       "x: hunk 2 does not apply at line 8\n"},
      {"insertion beyond the end", "--- a/x\n+++ b/x\n@@ -12,0 +13,1 @@\n+y\n", "x: hunk 1 does not apply at line 12\n"},
      {"count unlike the header", "--- a/x\n+++ b/x\n@@ -1,3 +1,1 @@\n-line 1\n+y\n",
       "x: hunk 1 does not match its header's line count\n"},
      {"binary", "Binary files a/x and b/x differ\n", "Binary patch for x - cannot auto-apply.\n"},
      {"new lines unlike the header", "--- a/x\n+++ b/x\n@@ -1,1 +1,3 @@\n-line 1\n+y\n",
       "x: hunk 1 does not match its header's line count\n"},
      {"cut off after the headers", "--- a/x\n+++ b/x\n", "x: no hunks to apply\n"},
      {"more lines than the header says", "--- a/x\n+++ b/x\n@@ @@\n-line 1\n+one\n-line 2\n+two\n",
       "x: hunk 1 does not match its header's line count\n"},
      {"added file already there", "--- /dev/null\n+++ b/x\n@@ -0,0 +1,1 @@\n+y\n",
       "x: the patch creates this file, but it already exists\n"},
  };
  for (const Case& c : cases) {
    // The bad entry follows a good one in the same patch, so the good file changes while x must
    // stay whole, even when an earlier hunk of x applied.
    EXPECT_EQ(Apply(goodEntry + c.entry, ten), c.message) << c.name;
    EXPECT_EQ(ReadFile(dir_ / "x"), ten) << c.name;
    EXPECT_EQ(ReadFile(dir_ / "good"), "G\n") << c.name;
    // Resets the good file so the next case can change it again.
    WriteFile(dir_ / "good", "g\n");
  }
  fs::create_directories(dir_ / "folder");
  // A folder as target is refused with its canonical path and left in place.
  EXPECT_EQ(Apply("--- a/folder\n+++ b/folder\n@@ -0,0 +1,1 @@\n+y\n", std::nullopt),
            "Cannot read: " + fs::canonical(dir_ / "folder").string() + "\n");
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));

  // A named pipe is refused unopened; opened, it would wait for a writer for ever.
  const std::string pipe = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Applying runs on another thread so a blocking open of the pipe cannot hang the test itself.
  auto applying = std::async(std::launch::async, [&] {
    return Apply("--- a/pipe\n+++ b/pipe\n@@ -1,1 +1,1 @@\n-a\n+b\n", std::nullopt);
  });
  // Ten seconds is treated as hanging.
  if (applying.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK));  // a writer that leaves: the read ends
    ADD_FAILURE() << "applying to a named pipe waited for a writer";
    applying.wait();
  } else {
    EXPECT_EQ(applying.get(), "Cannot read: " + fs::canonical(pipe).string() + "\n");
  }
  // The pipe must still be a FIFO, not replaced by a regular file.
  EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
  // An entry with only a --- line has no new path to resolve.
  EXPECT_EQ(Apply("--- a/x\n\n", std::nullopt), "Cannot resolve path: \n") << "no +++ line";
}

TEST_F(PatchApplierTest, ModeIsKeptAndUnselectedEntriesAreLeftAlone) {
  WriteFile(dir_ / "run.sh", "echo a\n");
  ASSERT_EQ(::chmod((dir_ / "run.sh").c_str(), 0750), 0);
  WriteFile(dir_ / "skip", "s\n");
  auto entries = ParsePatchFile(
      "--- a/run.sh\n+++ b/run.sh\n@@ -1,1 +1,1 @@\n-echo a\n+echo b\n"
      "--- a/skip\n+++ b/skip\n@@ -1,1 +1,1 @@\n-nope\n+y\n"
      "--- a/beyond\n+++ b/beyond\n@@ -1,1 +1,1 @@\n-nope\n+y\n");
  std::vector<std::string> messages;
  // The selection has two flags for three entries; the third, past its end, is neither applied nor
  // reported, so "beyond" is never created.
  EXPECT_TRUE(ApplyPatch(entries, {true, false}, dir_.Path(), messages));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(ReadFile(dir_ / "run.sh"), "echo b\n");
  struct stat st;
  ASSERT_EQ(::stat((dir_ / "run.sh").c_str(), &st), 0);
  // The rewritten file keeps its 0750 permission bits.
  EXPECT_EQ(st.st_mode & 07777, 0750u);
  EXPECT_EQ(ReadFile(dir_ / "skip"), "s\n");
  EXPECT_FALSE(fs::exists(dir_ / "beyond"));
  // An empty patch succeeds with nothing to do.
  EXPECT_TRUE(ApplyPatch({}, {}, dir_.Path(), messages));
  // Only run.sh and skip remain, so writing run.sh left no other file behind.
  EXPECT_EQ(EntriesIn(dir_.Path()), 2u)
      << "no temp files left";
}

TEST_F(PatchApplierTest, TargetsOutsideTheFolderAreBlocked) {
  ScopedTempDir outside;
  const std::string sentinel = outside / "outside.txt";
  WriteFile(sentinel, "sentinel\n");
  const std::string inside = dir_ / "target";
  fs::create_directories(inside);
  // Links inside the target point outside, and a copy of the sentinel sits inside, so a path that
  // escaped would find a matching file.
  fs::create_directory_symlink(outside.Path(), inside + "/link");
  fs::create_directories(inside + "/sub");
  fs::copy_file(sentinel, inside + "/outside.txt");
  fs::create_directory_symlink(outside.Path(), dir_ / "target/sub/up");

  struct Case {
    std::string newPath, shown;
  } cases[] = {
      {"b/../outside.txt", "../outside.txt"},
      {sentinel, sentinel},
      {"b/..\\outside.txt", "../outside.txt"},
      {"\\..\\outside.txt", "/../outside.txt"},
      {"b/link/outside.txt", "link/outside.txt"},
      {"b/sub/up/outside.txt", "sub/up/outside.txt"},
      {"b/link/new.txt", "link/new.txt"},
  };
  for (const Case& c : cases) {
    // Each path is tried as a change and as a creation, and both must be blocked.
    for (const char* body : {"@@ -1,1 +1,1 @@\n-sentinel\n+changed\n", "@@ -0,0 +1,1 @@\n+created\n"}) {
      auto entries = ParsePatchFile("--- a/outside.txt\n+++ " + c.newPath + "\n" + body);
      std::vector<std::string> messages;
      EXPECT_FALSE(ApplyPatch(entries, {true}, inside, messages)) << c.newPath;
      // The shown path drops the b/ prefix and reads backslashes as slashes, so
      // "b/..\\outside.txt" shows as "../outside.txt".
      EXPECT_EQ(messages, std::vector<std::string>{"Blocked path traversal: " + c.shown}) << c.newPath;
    }
  }
  EXPECT_EQ(ReadFile(sentinel), "sentinel\n");
  // Nothing was created outside: the outside folder still holds only the sentinel.
  EXPECT_EQ(EntriesIn(outside.Path()), 1u);
  EXPECT_EQ(ReadFile(inside + "/outside.txt"), "sentinel\n");
}

}  // namespace
}  // namespace Tarnwell
