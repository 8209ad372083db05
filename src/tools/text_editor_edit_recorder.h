#pragma once
#include <gtk/gtk.h>

#include <optional>
#include <string>

class wxTextCtrl;

namespace Tarnwell {

class TextEditHistory;

// Feeds the text editor's history from its text buffer: each insertion and deletion is recorded
// as it happens, so an edit costs what it changes, not a copy of the whole text. What one user
// action deletes and then inserts in the same place (typing or pasting over a selection) is one
// step. Lives no longer than the pane and the history.
class TextEditorEditRecorder {
 public:
  TextEditorEditRecorder(wxTextCtrl* pane, TextEditHistory& history);
  ~TextEditorEditRecorder();
  TextEditorEditRecorder(const TextEditorEditRecorder&) = delete;
  TextEditorEditRecorder& operator=(const TextEditorEditRecorder&) = delete;

  // Changes made while paused (a load, an undo, a redo) are not recorded.
  void Pause() { paused = true; }
  void Resume() { paused = false; }

 private:
  struct Deletion {
    long position = 0;
    std::string removed;
  };

  void Inserted(long position, std::string text);
  void Deleted(long position, std::string removed);
  // Records the deletion held back for an insertion of the same user action.
  void FlushDeletion();

  GtkTextBuffer* buffer;
  TextEditHistory& history;
  bool paused = false;
  bool inUserAction = false;
  std::optional<Deletion> heldDeletion;
};

}  // namespace Tarnwell
