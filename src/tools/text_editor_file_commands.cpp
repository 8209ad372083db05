// The text editor's file commands: loading, saving, Open, Save, Save As and the close question.
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "platform/gui/pane_buffer.h"
#include "platform/gui/text_edge.h"
#include "tools/model/text_editor_model.h"
#include "tools/text_editor_edit_recorder.h"
#include "tools/text_editor_frame.h"
#include "platform/file_dialog_wildcard.h"

namespace Tarnwell {

namespace {
const wxString kAllFiles = wxS("All files (*.*)|*.*");
}  // namespace

// Reads the whole file first; on failure the message is shown and the frame keeps its text, path,
// encoding and history.
void TextEditorFrame::LoadFile(const std::string& path) {
  std::string bytes;
  if (!ReadEditorFile(path, bytes)) {
    wxMessageBox(ToWx(CannotOpenFileText(path)), wxS("Open Failed"), wxOK | wxICON_ERROR, this);
    return;
  }
  const EditorText loaded = EditorTextOfFile(bytes);
  usesCrLf = loaded.usesCrLf;
  encoding = loaded.encoding;
  // The history is emptied and the recorder paused while the new text goes in, so the load never
  // becomes an undoable insertion.
  history.Clear();
  editRecorder->Pause();
  SetPaneText(editor, loaded.paneText);
  editRecorder->Resume();
  // A verbatim encoding makes the editor read-only, which also makes ApplyHistoryEdit do nothing.
  editor->SetEditable(!encoding.verbatim);
  editor->SetInsertionPoint(0);
  editor->ShowPosition(0);
  // filePath and modified change only after a successful read.
  filePath = path;
  modified = false;
  ApplyHighlighting();
  UpdateTitle();
  UpdateStatus();
}

std::string TextEditorFrame::AskSavePath() {
  wxFileDialog picker(this, wxS("Save File"), wxString(), wxString(), ToWx(GtkFileDialogWildcard(FromWx(kAllFiles))), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (picker.ShowModal() != wxID_OK) return {};
  return FromWx(picker.GetPath());
}

bool TextEditorFrame::WriteToFilePath() {
  // An empty optional means the text could not be turned into bytes in this encoding; that gets
  // the same message as a failed write, and modified keeps its value.
  const std::optional<std::string> bytes = EditorFileBytes(FromWx(editor->GetValue()), usesCrLf, encoding);
  if (!bytes || !WriteEditorFile(filePath, *bytes)) {
    wxMessageBox(ToWx(CannotSaveFileText(filePath)), wxS("Save Failed"), wxOK | wxICON_ERROR, this);
    return false;
  }
  modified = false;
  UpdateTitle();
  return true;
}

bool TextEditorFrame::SaveFile() {
  // Only an untitled text asks for a path; cancelling returns false and leaves filePath empty.
  if (filePath.empty()) {
    std::string chosen = AskSavePath();
    if (chosen.empty()) return false;
    filePath = std::move(chosen);
  }
  return WriteToFilePath();
}

void TextEditorFrame::OnSave(wxCommandEvent&) { SaveFile(); }

void TextEditorFrame::OnSaveAs(wxCommandEvent&) {
  std::string chosen = AskSavePath();
  if (chosen.empty()) return;
  // filePath takes the new path before writing, so after a failed write the frame still names the
  // new file.
  filePath = std::move(chosen);
  WriteToFilePath();
}

void TextEditorFrame::OnOpen(wxCommandEvent&) {
  if (modified) {
    const int answer = wxMessageBox(wxS("Save changes before opening?"), wxS("Unsaved Changes"),
                                    wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    // Cancel stops, Yes stops when the save does not happen, and No goes on and drops the changes.
    if (answer == wxCANCEL || (answer == wxYES && !SaveFile())) return;
  }
  wxFileDialog picker(this, wxS("Open File"), wxString(), wxString(),
                      ToWx(GtkFileDialogWildcard(FromWx(kAllFiles + wxS("|Text files (*.txt)|*.txt")))), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (picker.ShowModal() != wxID_OK) return;
  LoadFile(FromWx(picker.GetPath()));
}

void TextEditorFrame::OnClose(wxCloseEvent& event) {
  // A close that cannot be vetoed skips the question.
  if (modified && event.CanVeto()) {
    const int answer = wxMessageBox(wxS("Save changes before closing?"), wxS("Unsaved Changes"),
                                    wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (answer == wxCANCEL || (answer == wxYES && !SaveFile())) {
      event.Veto();
      return;
    }
  }
  // The timer is stopped before Destroy so no highlight tick is handled by a frame being torn
  // down.
  highlightTimer.Stop();
  Destroy();
}

}  // namespace Tarnwell
