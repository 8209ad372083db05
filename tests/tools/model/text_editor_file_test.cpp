// The text editor's load and save rules: line ends, encodings and the symbols of the pane.
#include "tools/model/text_editor_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ReadFile;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

// What a save writes after the user replaced `from` in the shown text by `to`.
std::string SavedAfterEdit(const std::string& file, const std::string& from, const std::string& to) {
  // Loads the file as the editor would, applies one edit to the shown text, and saves it with the
  // line ends and encoding found at load. The text <nothing> marks a save that produced no bytes.
  const EditorText loaded = EditorTextOfFile(file);
  std::string shown = loaded.paneText;
  // Only the first occurrence of from is replaced, and from must be present in the shown text.
  if (!from.empty()) shown.replace(shown.find(from), from.size(), to);
  return EditorFileBytes(shown, loaded.usesCrLf, loaded.encoding).value_or("<nothing>");
}

TEST(TextEditorFile, LineEndsOfTheLoadedFileDecideTheSavedOnes) {
  struct Case {
    const char* name;
    std::string file;
    std::string from;  // an edit in the shown (LF) text; empty for none
    std::string to;
    std::string saved;
  };
  // One CR LF anywhere makes the whole save CRLF, so the mixed a\r\nb\nc\n comes back with every
  // LF paired. A lone CR stays a lone CR. A CR LF pasted into a CRLF file is written once, not as
  // CR CR LF.
  const Case cases[] = {
      {"CRLF file untouched", "a\r\nb\r\n", "", "", "a\r\nb\r\n"},
      {"CRLF file with an added line", "a\r\nb\r\n", "b\n", "b\nnew\n", "a\r\nb\r\nnew\r\n"},
      {"CRLF file without a final line end", "a\r\nb", "b", "b\nc", "a\r\nb\r\nc"},
      {"mixed file becomes CRLF everywhere", "a\r\nb\nc\n", "", "", "a\r\nb\r\nc\r\n"},
      {"LF file stays LF", "a\nb\n", "b\n", "b\nc\n", "a\nb\nc\n"},
      {"a lone CR stays, as does the CR LF after it", "a\r\r\nb\r\n", "", "", "a\r\r\nb\r\n"},
      {"a lone CR in an LF file", "a\rb\n", "", "", "a\rb\n"},
      {"a CR LF pasted into a CRLF file is not doubled", "a\r\n", "a", "x\r\ny", "x\r\ny\r\n"},
      {"NUL bytes survive", std::string("a\0b\n", 4), "", "", std::string("a\0b\n", 4)},
      {"U+2029 survives", "a\xE2\x80\xA9z\r\n", "", "", "a\xE2\x80\xA9z\r\n"},
      {"empty file", "", "", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SavedAfterEdit(c.file, c.from, c.to), c.saved) << c.name;
}

// Only a CR directly followed by LF counts. A lone CR, or no CR at all, leaves the file treated as
// LF.
TEST(TextEditorFile, CrLfIsFoundOnlyWhereThePairStands) {
  EXPECT_TRUE(EditorTextOfFile("\r\n").usesCrLf);
  EXPECT_TRUE(EditorTextOfFile("x\ny\r\n").usesCrLf);
  EXPECT_FALSE(EditorTextOfFile("\r").usesCrLf);
  EXPECT_FALSE(EditorTextOfFile("a\rb\n").usesCrLf);
  EXPECT_FALSE(EditorTextOfFile("").usesCrLf);
}

TEST(TextEditorFile, ShownTextIsLfOnlyWithSymbolsForWhatAPaneCannotHold) {
  // The CR LF becomes a plain LF, while the lone CR and the NUL each become a three-byte symbol in
  // the pane. Substituted is set and verbatim is not.
  const EditorText loaded = EditorTextOfFile(std::string("a\r\nb\rc\0d", 8));
  EXPECT_EQ(loaded.paneText, "a\nb\xE2\x90\x8D" "c\xE2\x90\x80" "d");
  EXPECT_TRUE(loaded.encoding.substituted);
  EXPECT_FALSE(loaded.encoding.verbatim);
}

TEST(TextEditorFile, TextThatIsNotUtf8IsShownAndSavedAsWindows1252) {
  const std::string file = "caf\xE9 \x80\r\n";  // "café €" in Windows-1252
  const EditorText loaded = EditorTextOfFile(file);
  EXPECT_EQ(loaded.paneText, "caf\xC3\xA9 \xE2\x82\xAC\n");
  EXPECT_TRUE(loaded.encoding.cp1252);
  // Saving the unchanged pane text gives back the original Windows-1252 bytes, CR LF included.
  EXPECT_EQ(EditorFileBytes(loaded.paneText, loaded.usesCrLf, loaded.encoding), file);
  // A typed "ü" has a Windows-1252 byte; a snowman has none, so that save writes nothing.
  EXPECT_EQ(SavedAfterEdit(file, "caf", "\xC3\xBC"), "\xFC\xE9 \x80\r\n");
  EXPECT_EQ(EditorFileBytes(loaded.paneText + "\xE2\x98\x83", loaded.usesCrLf, loaded.encoding), std::nullopt);
}

TEST(TextEditorFile, TextHoldingSymbolsOfItsOwnIsKeptVerbatimAndReadOnly) {
  // The file holds a symbol and also a NUL that the pane would show with that same symbol, so the
  // two cannot be told apart. Any save therefore writes the original bytes, whatever the pane
  // text.
  const std::string file = std::string("\xE2\x90\x80 and \0", 9);
  const EditorText loaded = EditorTextOfFile(file);
  ASSERT_TRUE(loaded.encoding.verbatim);
  EXPECT_EQ(EditorFileBytes("anything", true, loaded.encoding), file);
  // The symbol alone needs no substitution: it is ordinary text then.
  EXPECT_FALSE(EditorTextOfFile("\xE2\x90\x80\n").encoding.verbatim);
  EXPECT_EQ(SavedAfterEdit("\xE2\x90\x80\n", "", ""), "\xE2\x90\x80\n");
}

TEST(TextEditorFile, ReadingTakesRegularFilesOnly) {
  ScopedTempDir dir;
  WriteFile(dir / "a.txt", "text");
  std::string bytes;
  // Only a regular file's bytes are read, and a missing path or a folder fails.
  EXPECT_TRUE(ReadEditorFile(dir / "a.txt", bytes));
  EXPECT_EQ(bytes, "text");
  EXPECT_FALSE(ReadEditorFile(dir / "missing.txt", bytes));
  EXPECT_FALSE(ReadEditorFile(dir.Path(), bytes));
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  EXPECT_FALSE(ReadEditorFile(dir / "pipe", bytes));  // returns at once instead of waiting for a writer
}

TEST(TextEditorFile, WritesReplaceAtomicallyAndFailuresLeaveTheFileWhole) {
  ScopedTempDir dir;
  const std::string path = dir / "a.sh";
  WriteFile(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0750), 0);
  EXPECT_TRUE(WriteEditorFile(path, "new"));
  EXPECT_EQ(ReadFile(path), "new");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The replaced file keeps its permission bits.
  EXPECT_EQ(st.st_mode & 0777, 0750u);
  EXPECT_FALSE(WriteEditorFile(dir / "no/such/folder/a.txt", "x"));

  if (::geteuid() == 0) GTEST_SKIP() << "root may write a read-only file: the refusal cannot be checked";
  ASSERT_EQ(::chmod(path.c_str(), 0440), 0);
  // A file without write permission is refused and keeps its earlier content.
  EXPECT_FALSE(WriteEditorFile(path, "changed"));
  EXPECT_EQ(ReadFile(path), "new");
}

}  // namespace
}  // namespace Tarnwell
