// Undo of the last batch of file operations (6103) and the file manager's folder verbs (6104).
#include <wx/msgdlg.h>

#include "core/file_operation_history.h"
#include "dialogs/show_box.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/undo_texts.h"
#include "platform/executable_path.h"
#include "platform/gui/text_edge.h"
#include "platform/shell_integration.h"

namespace Tarnwell {

// Runs on each UI update. The undo item is enabled only while the history can undo, and its label
// is built from the batch's description, which is asked for only then; otherwise an empty string
// is used.
void MainFrame::OnUpdateUndoMenu(wxUpdateUIEvent& event) {
  FileOperationHistory& history = FileOperationHistory::Instance();
  const bool canUndo = history.CanUndo();
  event.Enable(canUndo);
  event.SetText(ToWx(UndoMenuText(canUndo, canUndo ? history.GetUndoDescription() : std::string())));
}

void MainFrame::OnUndo(wxCommandEvent&) {
  FileOperationHistory& history = FileOperationHistory::Instance();
  if (!history.CanUndo()) return;
  const int answer = wxMessageBox(ToWx(UndoQuestionText(history.GetUndoDescription())), ToWx(kUndoQuestionCaption),
                                  wxYES_NO | wxICON_QUESTION, this);
  if (answer != wxYES) return;
  std::vector<FileOperation> unrestored;
  // Undo returns how many operations it restored and fills unrestored with those it could not; the
  // report lists their paths next to the backup folder.
  const int32_t restored = history.Undo(&unrestored);
  std::vector<std::string> paths;
  for (const FileOperation& operation : unrestored) paths.push_back(operation.filePath);
  ShowBox(UndoDoneBox(restored, paths, history.BackupFolder()), this);
}

void MainFrame::OnToggleExplorerIntegration(wxCommandEvent&) {
  // Whether the integration is registered decides both the question and the action: unregister
  // when registered, else register with the executable's path. An empty path counts as a failure
  // without calling Register.
  const bool registered = ShellIntegration::IsRegistered();
  const ShellIntegrationQuestion question = ShellIntegrationOffer(registered);
  const long icon = question.questionIcon ? wxICON_QUESTION : wxICON_INFORMATION;
  if (wxMessageBox(ToWx(question.message), ToWx(question.caption), wxOK | wxCANCEL | icon, this) != wxOK) return;
  const std::string executable = ExecutablePath();
  const bool succeeded =
      registered ? ShellIntegration::Unregister() : !executable.empty() && ShellIntegration::Register(executable);
  ShowBox(ShellIntegrationResultBox(registered, succeeded), this);
}

}  // namespace Tarnwell
