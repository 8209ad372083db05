// The similarity search dialog's result list: sorting by a column, the context menu and the
// actions on the selected row's files.
#include <wx/clipbrd.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include <exception>
#include <memory>

#include "compare/model/similarity/similarity_file_actions.h"
#include "compare/model/similarity/similarity_search_model.h"
#include "compare/similarity_result_menu.h"
#include "compare/similarity_search_dialog.h"
#include "core/logger.h"
#include "platform/desktop/file_manager.h"
#include "platform/gui/text_edge.h"
#include "platform/launcher.h"
#include "viewer/nway_diff_viewer_dialog.h"
#include "platform/file_dialog_wildcard.h"

namespace Tarnwell {
namespace {

// GetNextItem searching from -1 for the selected state returns the first selected row, or -1 when
// none is selected. The list is single-selection, so that row is the whole selection.
long SelectedRow(const wxListCtrl& list) { return list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }

void ShowMessage(wxWindow* parent, const std::string& text, const std::string& caption, long icon) {
  wxMessageBox(ToWx(text), ToWx(caption), wxOK | icon, parent);
}

}  // namespace

// Maps the selected row to an index into results through the row's item data, which ShowRows and
// PopulateResults set. A band header's kNoResultData yields no index, and so does having no
// selection.
std::optional<size_t> SimilaritySearchDialog::SelectedResultIndex() const {
  const long row = SelectedRow(*resultList);
  if (row == -1) return std::nullopt;
  const wxUIntPtr data = resultList->GetItemData(row);
  if (data == kNoResultData) return std::nullopt;
  return static_cast<size_t>(data);
}

std::string SimilaritySearchDialog::GetSelectedPath() const {
  return SelectedResultPath(mode, results, SelectedResultIndex());
}

// sort.Click settles the column and direction. results is then sorted in place and the list
// rebuilt from it, so each row's item data matches the new order again.
void SimilaritySearchDialog::OnColumnClick(wxListEvent& event) {
  sort.Click(event.GetColumn());
  SortResults(mode, sort.column, sort.ascending, results);
  PopulateResults(results);
}

void SimilaritySearchDialog::OnItemActivated(wxListEvent&) {
  wxCommandEvent open;
  OnOpenFile(open);
}

// The menu is owned here and freed once PopupMenu returns. Its commands reach this dialog's event
// table while it is shown.
void SimilaritySearchDialog::OnItemRightClick(wxListEvent&) {
  std::unique_ptr<wxMenu> menu(NewResultMenu());
  PopupMenu(menu.get());
}

void SimilaritySearchDialog::OnOpenFile(wxCommandEvent&) {
  const std::string path = GetSelectedPath();
  if (!path.empty()) launcher->OpenFile(path);
}

void SimilaritySearchDialog::OnViewDiff(wxCommandEvent&) {
  const DiffRequest request = ViewDiffRequest(results, SelectedResultIndex());
  // An empty path list means no diff can be shown. The request's caption picks the icon: "Info"
  // gives the information icon, and any other caption the error icon.
  if (request.paths.empty()) {
    ShowMessage(this, request.message, request.caption, request.caption == "Info" ? wxICON_INFORMATION : wxICON_ERROR);
    return;
  }
  try {
    // The first label is passed as the base. A throw while building or showing the viewer is
    // logged and reported rather than escaping the event handler.
    NWayDiffViewerDialog viewer(this, request.paths, request.labels, request.labels.front(), false);
    viewer.ShowModal();
  } catch (const std::exception& e) {
    Logger::Instance().Error(std::string("Exception in OnViewDiff: ") + e.what());
    ShowMessage(this, DiffViewerErrorText(e.what()), "Diff Viewer Error", wxICON_ERROR);
  } catch (...) {
    Logger::Instance().Error("Unknown exception in OnViewDiff");
    ShowMessage(this, kUnknownDiffErrorText, "Error", wxICON_ERROR);
  }
}

void SimilaritySearchDialog::OnCopyFile(wxCommandEvent&) {
  const std::string path = GetSelectedPath();
  if (path.empty()) return;
  wxFileDialog chooser(this, wxS("Copy File To"), wxString(), wxString(), ToWx(GtkFileDialogWildcard("*.*")), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (chooser.ShowModal() != wxID_OK) return;
  // CopyResultFile returns a reason only on failure, so an engaged optional means the copy did not
  // happen.
  if (const std::optional<std::string> why = CopyResultFile(path, FromWx(chooser.GetPath()))) {
    ShowMessage(this, CopyFailedText(*why), "Copy Failed", wxICON_ERROR);
    return;
  }
  ShowMessage(this, kFileCopiedText, "Success", wxICON_INFORMATION);
}

void SimilaritySearchDialog::OnDeleteFile(wxCommandEvent&) {
  const std::string path = GetSelectedPath();
  if (path.empty()) return;
  // No is the default button, so pressing Enter alone does not delete.
  wxMessageDialog confirm(this, ToWx(ConfirmDeleteText(path)), wxS("Confirm Delete"),
                          wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
  if (confirm.ShowModal() != wxID_YES) return;
  if (const std::optional<std::string> why = DeleteResultFile(path)) {
    ShowMessage(this, DeleteFailedText(*why), "Delete Failed", wxICON_ERROR);
    return;
  }
  ShowMessage(this, kFileDeletedText, "Success", wxICON_INFORMATION);
  // After a successful delete, the row is removed and the count is taken again from the list,
  // skipping band headers by their kNoResultData. results keeps its entry, so the remaining rows'
  // item data still index correctly.
  const long row = SelectedRow(*resultList);
  if (row == -1) return;
  resultList->DeleteItem(row);
  size_t resultRows = 0;
  for (long i = 0; i < resultList->GetItemCount(); ++i) {
    if (resultList->GetItemData(i) != kNoResultData) ++resultRows;
  }
  countLabel->SetLabel(ToWx(RemainingCountText(resultRows)));
}

void SimilaritySearchDialog::OnShowInExplorer(wxCommandEvent&) {
  const std::string path = GetSelectedPath();
  if (path.empty()) return;
  // A failure to reveal the file is only logged; the user sees no message.
  if (const std::optional<std::string> why = RevealInFileManager(path, *fileManager, *launcher)) {
    Logger::Instance().Warning("Failed to open file manager: " + *why);
  }
}

void SimilaritySearchDialog::OnCopyPath(wxCommandEvent&) {
  const std::string path = GetSelectedPath();
  // Nothing happens when no file is selected or the clipboard cannot be opened. The clipboard
  // takes ownership of the data object passed to SetData.
  if (path.empty() || !wxTheClipboard->Open()) return;
  wxTheClipboard->SetData(new wxTextDataObject(ToWx(path)));
  wxTheClipboard->Close();
  statusLabel->SetLabel(ToWx(kPathCopiedText));
}

}  // namespace Tarnwell
