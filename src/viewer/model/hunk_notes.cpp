/*
 * Builds the prompt, note and list strings for hunk notes. The strings show hunks numbered from 1
 * while hunkIndex is 0-based. MakeNote and EditNoteText share one rule: the text, trimmed of
 * trailing white space, must not be empty.
 */
#include "viewer/model/hunk_notes.h"

#include "platform/ascii_text.h"

namespace Tarnwell {

// Any negative currentDiff maps to 0; otherwise the index is kept as it is.
int32_t NewNoteHunkIndex(int32_t currentDiff) { return currentDiff < 0 ? 0 : currentDiff; }

std::string AddNotePrompt(int32_t hunkIndex) {
  // hunkIndex 0 is shown as "Diff Hunk 1".
  return "Add note for Diff Hunk " + std::to_string(hunkIndex + 1) + ":";
}

std::string EditNotePrompt(int32_t hunkIndex) {
  return "Edit note for Diff Hunk " + std::to_string(hunkIndex + 1) + ":";
}

std::optional<HunkAnnotation> MakeNote(int32_t hunkIndex, const std::string& typed, const std::string& timestamp) {
  std::string text = TrimTrailingSpace(typed);
  // Input of white space only yields no note.
  if (text.empty()) return std::nullopt;
  return HunkAnnotation{hunkIndex, std::move(text), timestamp};
}

bool EditNoteText(HunkAnnotation& note, const std::string& typed) {
  std::string text = TrimTrailingSpace(typed);
  // A rejected edit returns before the assignment, so the note keeps its old text.
  if (text.empty()) return false;
  note.text = std::move(text);
  return true;
}

std::vector<std::string> NotesListLines(const std::vector<HunkAnnotation>& notes) {
  std::vector<std::string> lines;
  lines.reserve(notes.size());
  // Each note is listed under its own index plus one, with no sorting or merging of duplicate
  // indices.
  for (const HunkAnnotation& note : notes) lines.push_back("Hunk " + std::to_string(note.hunkIndex + 1) + ": " + note.text);
  return lines;
}

std::string NotesPaneCaption(size_t count) {
  return "Notes (" + std::to_string(count) + ")  (Ctrl+N to add a note to current diff)";
}

}  // namespace Tarnwell
