// The archive and CSV commands: Archive Contents (6034), Archive with Folder (6035), Two
// Archives (6036) on the selected row's archive, and the empty CSV/TSV dialog (6039).
#include <wx/dirdlg.h>
#include <wx/filedlg.h>

#include <string>

#include "compare/csv_comparison_dialog.h"
#include "dialogs/show_box.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/archive_comparison_report.h"
#include "mainwindow/model/archive_contents_report.h"
#include "mainwindow/model/present_local_path.h"
#include "platform/file_dialog_wildcard.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

// The archive of the selected row: the first present local copy. Empty, having said so, when
// the row has none; empty without a word when nothing is selected.
std::string SelectedArchive(const MainFrame& frame) {
  const ComparisonResult* row = frame.GetSelectedResult();
  if (row == nullptr) return {};
  std::string path = FirstPresentLocalPath(*row);
  if (path.empty()) ShowBox(ArchivePathUnknownBox(), nullptr);
  return path;
}

}  // namespace

void MainFrame::OnShowArchiveContents(wxCommandEvent&) {
  const std::string archive = SelectedArchive(*this);
  if (archive.empty()) return;
  ShowBox(ArchiveContentsBox(archive), nullptr);
}

void MainFrame::OnCompareArchiveWithFolder(wxCommandEvent&) {
  const std::string archive = SelectedArchive(*this);
  if (archive.empty()) return;
  wxDirDialog picker(this, ToWx(kArchiveFolderPickerTitle), wxString(), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  if (picker.ShowModal() != wxID_OK) return;
  ShowBox(CompareArchiveWithFolderBox(archive, FromWx(picker.GetPath())), nullptr);
}

void MainFrame::OnCompareArchives(wxCommandEvent&) {
  const std::string archive = SelectedArchive(*this);
  if (archive.empty()) return;
  wxFileDialog picker(this, ToWx(kSecondArchivePickerTitle), wxString(), wxString(),
                      ToWx(GtkFileDialogWildcard(kSecondArchiveWildcard)), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (picker.ShowModal() != wxID_OK) return;
  ShowBox(CompareArchivesBox(archive, FromWx(picker.GetPath())), nullptr);
}

void MainFrame::OnOpenCsvComparison(wxCommandEvent&) {
  CSVComparisonDialog dialog(this);
  dialog.ShowModal();
}

}  // namespace Tarnwell
