#pragma once
#include <wx/frame.h>
#include <wx/timer.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "presentation/syntax_highlighter.h"
#include "tools/model/text_edit_history.h"
#include "tools/model/text_editor_file.h"
#include "tools/model/text_editor_model.h"

class wxMouseEvent;
class wxStaticText;
class wxTextCtrl;

namespace Tarnwell {

class PaneScroller;
class TextEditorEditRecorder;

// "Text Editor": a small modeless editor for one text file at a time: open, edit, save, save
// under another name, syntax colouring by the file's extension, the caret's line and column,
// Ctrl+wheel zoom and undo/redo (Ctrl+Z, Ctrl+Y). Create it on the heap with the main window
// as parent and Show it; it lives until it is closed and then destroys itself. Any number may
// be open at once, each independent.
//
// Closing with unsaved changes asks "Save changes before closing?" ("Unsaved Changes",
// Yes/No/Cancel) whenever the close can be vetoed: Cancel, or Yes with a save that does not
// happen, vetoes the close, Close() returns false and the frame stays. A close that cannot be
// vetoed (Close(true)) destroys the frame without asking, and so does destroying its parent:
// an owner that must not lose unsaved work (a restart) first calls Close() on each editor it
// parents and gives up when one returns false.
class TextEditorFrame : public wxFrame {
 public:
  // Control ids of the event table.
  enum ControlId { kOpenId = 9999, kSaveId = 10000, kSaveAsId = 10001, kHighlightTimerId = 10002 };

  // A frame on filePath (UTF-8 bytes of the path; empty for an untitled text), loaded before
  // the constructor returns, so a file that cannot be opened shows its message first.
  TextEditorFrame(wxWindow* parent, const std::string& filePath);
  ~TextEditorFrame() override;

  // Loads path into the editor; on failure shows "Cannot open file:\n<path>" ("Open Failed")
  // and changes nothing. A file that is not UTF-8 is shown as Windows-1252 and saved back so.
  void LoadFile(const std::string& path);
  // Saves the text to filePath, asking for a path first when there is none. False when the
  // picker was cancelled or the file was not written ("Cannot save file:\n<path>", "Save
  // Failed"; nothing is written then, the old file stays whole, and the text stays modified).
  bool SaveFile();
  // Colours the text by the language of filePath, the lines in view and around them, and the
  // lines that come into view later; an untitled text is never coloured.
  void ApplyHighlighting();
  void UpdateTitle();
  void UpdateStatus();

 private:
  void BuildControls();
  void OnOpen(wxCommandEvent& event);
  void OnSave(wxCommandEvent& event);
  void OnSaveAs(wxCommandEvent& event);
  void OnTextChanged(wxCommandEvent& event);
  void OnHighlightTimer(wxTimerEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnEditorWheel(wxMouseEvent& event);
  void OnEditorKeyDown(wxKeyEvent& event);

  // The path chosen in the "Save File" picker, or empty when it was cancelled.
  std::string AskSavePath();
  // Writes the text to filePath, with the failure message; false when nothing was written.
  bool WriteToFilePath();
  // Takes back (undo) or does again (redo) one step of the history.
  void ApplyHistoryEdit(const std::optional<TextEditHistory::Edit>& edit);
  // Gives the lines around the view their token colours, unless always is false and the
  // coloured lines already hold the view.
  void ColourLinesAroundView(bool always);

  wxTextCtrl* editor = nullptr;
  wxStaticText* pathLabel = nullptr;
  wxStaticText* positionLabel = nullptr;
  std::string filePath;
  bool modified = false;
  bool usesCrLf = false;
  SyntaxHighlighter highlighter;
  wxTimer highlightTimer;
  EditorEncoding encoding;        // how the loaded file's bytes became the text
  TextEditHistory history;
  std::unique_ptr<TextEditorEditRecorder> editRecorder;  // the editor's edits into history
  std::unique_ptr<PaneScroller> scroller;     // the editor's view, for colouring what comes into it
  std::vector<EditorColourRun> tokenRuns;     // the colours of the whole text as last tokenised
  bool tokenRunsCurrent = false;              // no edit since then
  EditorLineSpan colouredLines;               // the lines that carry their token colours

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
