// Undo and redo of the text editor, over the texts a control would hold after each change.
#include "tools/model/text_edit_history.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tools/model/character_offsets.h"

namespace Tarnwell {
namespace {

bool IsContinuationByte(const std::string& text, size_t i) {
  return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
}

// A control's text as the window holds it: each change is reported as the changed middle
// between the text before and after it, undo and redo applied.
struct Control {
  std::string text;
  long caret = 0;
  TextEditHistory history;

  void Change(const std::string& next) {
    size_t prefix = 0;
    const size_t shorter = std::min(text.size(), next.size());
    while (prefix < shorter && text[prefix] == next[prefix]) ++prefix;
    while (prefix > 0 && (IsContinuationByte(text, prefix) || IsContinuationByte(next, prefix))) --prefix;
    size_t suffix = 0;
    while (suffix < shorter - prefix && text[text.size() - 1 - suffix] == next[next.size() - 1 - suffix]) ++suffix;
    while (suffix > 0 && IsContinuationByte(text, text.size() - suffix)) --suffix;
    long position = 0;
    for (size_t i = 0; i < prefix; ++i) position += IsContinuationByte(text, i) ? 0 : 1;
    history.RecordChange(position, text.substr(prefix, text.size() - prefix - suffix),
                         next.substr(prefix, next.size() - prefix - suffix));
    text = next;
  }
  // Applies an edit in characters to the UTF-8 text, as the control's Replace would.
  bool Apply(const std::optional<TextEditHistory::Edit>& edit) {
    if (!edit) return false;
    const size_t from = TestKit::ByteOfCharacter(text, edit->start);
    const size_t to = TestKit::ByteOfCharacter(text, edit->end);
    text.replace(from, to - from, edit->text);
    caret = edit->caret;
    return true;
  }
  bool Undo() { return Apply(history.Undo()); }
  bool Redo() { return Apply(history.Redo()); }
};

TEST(TextEditHistory, TypingOnOneLineIsOneStepAndALineFeedStartsAnother) {
  Control c;
  for (const char* next : {"h", "he", "hel", "hel\n", "hel\nw", "hel\nwo"}) c.Change(next);
  ASSERT_TRUE(c.Undo());
  EXPECT_EQ(c.text, "hel\n");
  EXPECT_EQ(c.caret, 4);
  ASSERT_TRUE(c.Undo());
  EXPECT_EQ(c.text, "hel");
  ASSERT_TRUE(c.Undo());
  EXPECT_EQ(c.text, "");
  EXPECT_FALSE(c.Undo());
  ASSERT_TRUE(c.Redo());
  EXPECT_EQ(c.text, "hel");
  EXPECT_EQ(c.caret, 3);
  ASSERT_TRUE(c.Redo());
  ASSERT_TRUE(c.Redo());
  EXPECT_EQ(c.text, "hel\nwo");
  EXPECT_FALSE(c.Redo());
}

TEST(TextEditHistory, BackspacesAndDeletesJoinTheirStep) {
  Control c;
  c.text = "abcdef";
  for (const char* next : {"abcde", "abcd", "abc"}) c.Change(next);  // backspace three times
  c.Change("bc");                                                     // caret moved to the start: delete
  c.Change("c");
  ASSERT_TRUE(c.Undo());
  EXPECT_EQ(c.text, "abc");
  EXPECT_EQ(c.caret, 2);
  ASSERT_TRUE(c.Undo());
  EXPECT_EQ(c.text, "abcdef");
  EXPECT_EQ(c.caret, 6);
}

TEST(TextEditHistory, ReplacementsAndPositionsCountCharacters) {
  Control c;
  c.text = "caf\xC3\xA9 au lait";
  c.Change("caf\xC3\xA8 au lait");  // é -> è: only the character differs, not a shared lead byte
  c.Change("caf\xC3\xA8 au lait \xE2\x82\xAC");
  ASSERT_TRUE(c.Undo());
  EXPECT_EQ(c.text, "caf\xC3\xA8 au lait");
  ASSERT_TRUE(c.Undo());
  EXPECT_EQ(c.text, "caf\xC3\xA9 au lait");
  EXPECT_EQ(c.caret, 4);
}

TEST(TextEditHistory, ANewChangeForgetsWhatCouldBeRedoneAndAfterUndoStartsItsOwnStep) {
  Control c;
  c.Change("ab");
  c.Change("ab\n");
  ASSERT_TRUE(c.Undo());
  c.Change("abx");  // typed at the end of the joined "ab" step, but after an undo
  EXPECT_FALSE(c.Redo());
  ASSERT_TRUE(c.Undo());
  EXPECT_EQ(c.text, "ab");
  ASSERT_TRUE(c.Undo());
  EXPECT_EQ(c.text, "");
}

TEST(TextEditHistory, KeepsAtMostItsLimitAndForgetsOnClear) {
  Control c;
  std::string text;
  for (size_t i = 0; i <= TextEditHistory::kMaxSteps; ++i) c.Change(text += "\n");
  size_t undone = 0;
  while (c.Undo()) ++undone;
  EXPECT_EQ(undone, TextEditHistory::kMaxSteps);
  EXPECT_EQ(c.text, "\n");
  c.Change("x");
  c.history.Clear();
  EXPECT_FALSE(c.Undo());
}

}  // namespace
}  // namespace Tarnwell
