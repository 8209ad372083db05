// Writing an edited pane back to its source's file: the Save buttons and Ctrl+S.
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdint>

#include "platform/gui/text_edge.h"
#include "platform/pane_text_bytes.h"
#include "viewer/model/pane_save.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {

void NWayDiffViewerDialog::OnPaneSaveButton(wxCommandEvent& event) {
  auto* button = wxDynamicCast(event.GetEventObject(), wxButton);
  if (button == nullptr) return;
  // The button's client data holds the pane index as a pointer-sized integer.
  const auto index = static_cast<size_t>(reinterpret_cast<uintptr_t>(button->GetClientData()));
  if (CommitsToGitHub(index))
    CommitSourcePaneToGitHub(index);
  else
    SaveSourcePane(index);
}

// The focused source pane is saved first; failing that, the first pane with an enabled Save
// button. A focused merge pane matches no source pane and falls through to the second loop.
void NWayDiffViewerDialog::SaveFocusedPane() {
  const wxWindow* focus = FindFocus();
  for (size_t i = 0; i < sourcePanes.size(); ++i)
    if (sourcePanes[i].text != nullptr && sourcePanes[i].text == focus) return SaveSourcePane(i);
  for (size_t i = 0; i < sourcePanes.size(); ++i)
    if (sourcePanes[i].saveButton != nullptr && sourcePanes[i].saveButton->IsEnabled()) return SaveSourcePane(i);
}

PaneDisplayOptions NWayDiffViewerDialog::DisplayOptionsOf(size_t index) const {
  // The pane counts as PDF text only when its non-empty PDF source path equals its file path.
  const bool pdfText = index < pdfSourcePaths.size() && !pdfSourcePaths[index].empty() &&
                       index < filePaths.size() && pdfSourcePaths[index] == filePaths[index];
  return {options.showInvisible, options.prettyPrint, options.normalizeLineEnds, pdfText};
}

// Returns true when the write was refused and the user has been told why.
bool NWayDiffViewerDialog::RefusePaneWrite(size_t index) {
  const std::string refusal = PaneWriteRefusal(DisplayOptionsOf(index), sourcePanes[index].content);
  if (refusal.empty()) return false;
  wxMessageBox(ToWx(refusal), wxS("Save Failed"), wxOK | wxICON_ERROR, nullptr);
  return true;
}

std::optional<std::string> NWayDiffViewerDialog::PaneFileText(size_t index) {
  const SourcePane& pane = sourcePanes[index];
  unsigned unencodable = 0;
  // The pane text is encoded back into bytes guided by the pane's original content. On failure,
  // unencodable holds the number of characters that did not fit.
  const std::optional<std::string> bytes = PaneTextToBytes(FromWx(pane.text->GetValue()), pane.content, &unencodable);
  if (!bytes) {
    const std::string path = index < filePaths.size() ? filePaths[index] : fileName;
    wxMessageBox(ToWx(UnencodableCharacterMessage(unencodable, path)), wxS("Save Failed"), wxOK | wxICON_ERROR,
                 nullptr);
    return std::nullopt;
  }
  // The static empty list gives panes without hidden-line entries a reference that outlives this
  // call.
  static const std::vector<HiddenLineRun> kNothingHidden;
  return PaneSaveText(*bytes, pane.content,
                      index < hiddenLineNumbers.size() ? hiddenLineNumbers[index] : kNothingHidden);
}

// Only a loaded pane with a text control and a non-empty file path is saved.
void NWayDiffViewerDialog::SaveSourcePane(size_t index) {
  if (index >= sourcePanes.size() || sourcePanes[index].text == nullptr || index >= filePaths.size() ||
      filePaths[index].empty() || sourcePanes[index].fileState != PaneFileState::Loaded)
    return;
  if (RefusePaneWrite(index)) return;
  const std::string& path = filePaths[index];
  const std::optional<std::string> fileText = PaneFileText(index);
  if (!fileText) return;
  const std::string& text = *fileText;
  std::string message;
  if (!WritePaneFile(path, text, message)) {
    wxMessageBox(ToWx(message), wxS("Save Failed"), wxOK | wxICON_ERROR, nullptr);
    return;
  }
  // content becomes the text just written, so later refusals and encodings start from the file as
  // it now is.
  sourcePanes[index].content = text;
  MarkPaneClean(index);
  if (caretStatusLabel != nullptr) caretStatusLabel->SetLabel(ToWx(SavedStatusText(path)));
}

}  // namespace Tarnwell
