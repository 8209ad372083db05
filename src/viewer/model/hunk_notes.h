#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/hunk_annotation.h"

namespace Tarnwell {

// The viewer's notes on its differences: what the prompts say, what a typed note becomes and
// how the notes list reads. A note's hunkIndex is an index into the differences that Next and
// Previous visit; the notes never move when the comparison changes.

inline constexpr const char* kAddNoteCaption = "Add Annotation";
inline constexpr const char* kEditNoteCaption = "Edit Annotation";
inline constexpr const char* kSelectNoteFirstText = "Select a note first.";
inline constexpr const char* kNoteActionQuestion = "What do you want to do?";
inline constexpr const char* kEditNoteChoice = "Edit text";
inline constexpr const char* kDeleteNoteChoice = "Delete this note";

// The difference a new note belongs to: currentDiff, or 0 before the first navigation.
int32_t NewNoteHunkIndex(int32_t currentDiff);

// "Add note for Diff Hunk <hunkIndex + 1>:" and "Edit note for Diff Hunk <hunkIndex + 1>:".
std::string AddNotePrompt(int32_t hunkIndex);
std::string EditNotePrompt(int32_t hunkIndex);

// The note for what the user typed: the text without its trailing white space (the leading
// white space stays), stamped with timestamp; nothing when no text is left.
std::optional<HunkAnnotation> MakeNote(int32_t hunkIndex, const std::string& typed, const std::string& timestamp);

// Replaces note's text with typed, without its trailing white space, keeping the time stamp;
// false, with the note unchanged, when no text is left (an edit never deletes).
bool EditNoteText(HunkAnnotation& note, const std::string& typed);

// One line per note, in order: "Hunk <hunkIndex + 1>: <text>".
std::vector<std::string> NotesListLines(const std::vector<HunkAnnotation>& notes);

// "Notes (<count>)  (Ctrl+N to add a note to current diff)".
std::string NotesPaneCaption(size_t count);

}  // namespace Tarnwell
