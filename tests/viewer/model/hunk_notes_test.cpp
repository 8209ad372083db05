/*
 * Checks the helpers for notes on difference hunks. They pick the hunk a new note belongs to,
 * build the prompts and list lines that number hunks from 1, and trim text to decide whether a
 * note is kept.
 */
#include "viewer/model/hunk_notes.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

TEST(HunkNotes, ANewNoteBelongsToTheCurrentDifferenceAndLosesOnlyItsTrailingSpace) {
  EXPECT_EQ(NewNoteHunkIndex(-1), 0);  // before any navigation
  EXPECT_EQ(NewNoteHunkIndex(2), 2);
  EXPECT_EQ(AddNotePrompt(NewNoteHunkIndex(-1)), "Add note for Diff Hunk 1:");
  EXPECT_EQ(AddNotePrompt(2), "Add note for Diff Hunk 3:");
  EXPECT_EQ(EditNotePrompt(0), "Edit note for Diff Hunk 1:");

  // Only trailing whitespace is removed, including the tab, carriage return and line feed. The
  // leading spaces stay.
  const auto note = MakeNote(2, "  check this  \t\r\n", "2026-01-02 03:04:05");
  ASSERT_TRUE(note.has_value());
  EXPECT_EQ(note->hunkIndex, 2);
  EXPECT_EQ(note->text, "  check this");
  EXPECT_EQ(note->timestamp, "2026-01-02 03:04:05");
  EXPECT_EQ(MakeNote(0, "Größe prüfen — 大小", "t")->text, "Größe prüfen — 大小");
  // Text that is empty, or blank after trimming, gives no note.
  EXPECT_FALSE(MakeNote(0, "", "t").has_value());
  EXPECT_FALSE(MakeNote(0, " \n\t ", "t").has_value());
}

TEST(HunkNotes, AnEditReplacesTheTextKeepsTheTimeAndNeverDeletes) {
  HunkAnnotation note{4, "old", "2026-01-02 03:04:05"};
  EXPECT_TRUE(EditNoteText(note, "new text \n"));
  EXPECT_EQ(note.text, "new text");
  EXPECT_EQ(note.hunkIndex, 4);
  EXPECT_EQ(note.timestamp, "2026-01-02 03:04:05");
  // A blank edit returns false and leaves the earlier text in place.
  EXPECT_FALSE(EditNoteText(note, "  \n"));
  EXPECT_EQ(note.text, "new text");
}

TEST(HunkNotes, TheListShowsOneHunkLinePerNoteAndTheCaptionCountsThem) {
  const std::vector<HunkAnnotation> notes = {{0, "first", "t"}, {2, "third", "t"}, {2, "again", "t"}};
  // Notes keep their order, and a hunk with two notes gets two lines.
  EXPECT_EQ(NotesListLines(notes), (std::vector<std::string>{"Hunk 1: first", "Hunk 3: third", "Hunk 3: again"}));
  EXPECT_TRUE(NotesListLines({}).empty());
  EXPECT_EQ(NotesPaneCaption(3), "Notes (3)  (Ctrl+N to add a note to current diff)");
  EXPECT_EQ(NotesPaneCaption(0), "Notes (0)  (Ctrl+N to add a note to current diff)");
}

}  // namespace
}  // namespace Tarnwell
