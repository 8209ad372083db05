// The tool window commands: Generate Patch (6040), Open Patch File (6041), Hex View (6042),
// Text Editor (6043), Three-Way Folder Merge (6044), Excel Files (6045) and Registry Toolkit
// (6046). Each gathers its inputs, then opens its window with the main window as parent.
#include <wx/dirdlg.h>
#include <wx/filedlg.h>

#include <memory>
#include <string>
#include <vector>

#include "compare/excel_compare_dialog.h"
#include "compare/hex_compare_dialog.h"
#include "compare/patch_generator_dialog.h"
#include "compare/patch_viewer_dialog.h"
#include "dialogs/show_box.h"
#include "dialogs/three_way_folder_merge_dialog.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/patch_rows.h"
#include "mainwindow/model/three_way_folders.h"
#include "mainwindow/model/tool_command_texts.h"
#include "platform/file_dialog_wildcard.h"
#include "platform/gui/text_edge.h"
#include "tools/registry_toolkit_dialog.h"
#include "tools/text_editor_frame.h"

namespace Tarnwell {
namespace {

// An existing file the user picks, or empty after Cancel.
std::string PickFile(wxWindow* parent, const char* message, const char* wildcard) {
  wxFileDialog picker(parent, ToWx(message), wxString(), wxString(), ToWx(GtkFileDialogWildcard(wildcard)),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  return picker.ShowModal() == wxID_OK ? FromWx(picker.GetPath()) : std::string();
}

// A folder the user picks, starting in defaultPath, or empty after Cancel.
std::string PickDirectory(wxWindow* parent, const std::string& message, const std::string& defaultPath) {
  wxDirDialog picker(parent, ToWx(message), ToWx(defaultPath), wxDD_DEFAULT_STYLE);
  return picker.ShowModal() == wxID_OK ? FromWx(picker.GetPath()) : std::string();
}

}  // namespace

void MainFrame::OnGeneratePatch(wxCommandEvent&) {
  // Copies, so a run that completes while the dialog is open leaves it its rows.
  std::vector<ComparisonResult> rows = PatchRowsOf(allResults);
  if (rows.empty()) {
    ShowBox(NoPatchRowsBox(), this);
    return;
  }
  const std::vector<SourceLocation> sources = lastSources;
  PatchGeneratorDialog dialog(this, std::move(rows), sources);
  dialog.ShowModal();
}

void MainFrame::OnOpenPatchFile(wxCommandEvent&) {
  const std::string path = PickFile(this, kOpenPatchFileMessage, kPatchFileWildcard);
  if (path.empty()) return;
  PatchViewerDialog dialog(this, path);
  dialog.ShowModal();
}

void MainFrame::OnHexView(wxCommandEvent&) {
  const std::string path = PickFile(this, kHexViewFileMessage, kAllFilesWildcard);
  if (path.empty()) return;
  // Its close ends the modal run and leaves the destruction to its owner, this command.
  std::unique_ptr<HexCompareDialog> dialog(new HexCompareDialog(this, path));
  dialog->ShowModal();
}

void MainFrame::OnOpenTextEditor(wxCommandEvent&) {
  const std::string path = PickFile(this, kTextEditorFileMessage, kTextEditorWildcard);
  if (path.empty()) return;
  (new TextEditorFrame(this, path))->Show();  // destroys itself when the user closes it
}

void MainFrame::OnThreeWayFolderMerge(wxCommandEvent&) {
  std::vector<std::string> folders = LocalFolderLocations(lastSources);
  const std::vector<FolderQuestion> questions = ThreeWayFolderQuestions(folders);
  if (!questions.empty()) {
    folders.clear();
    for (const FolderQuestion& question : questions) {
      folders.push_back(PickDirectory(this, question.message, question.defaultPath));
      if (folders.back().empty()) return;
    }
  }
  ThreeWayFolderMergeDialog dialog(this, folders[0], folders[1], folders[2], kBaseLabel, kOursLabel, kTheirsLabel);
  dialog.ShowModal();
}

void MainFrame::OnCompareExcelFiles(wxCommandEvent&) {
  const std::string first = PickFile(this, kFirstExcelFileMessage, kExcelFileWildcard);
  if (first.empty()) return;
  const std::string second = PickFile(this, kSecondExcelFileMessage, kExcelFileWildcard);
  if (second.empty()) return;
  ExcelCompareDialog dialog(this, first, second);
  dialog.ShowModal();
}

void MainFrame::OnRegistryToolkit(wxCommandEvent&) {
  RegistryToolkitDialog dialog(this);
  dialog.ShowModal();
}

}  // namespace Tarnwell
