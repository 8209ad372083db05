// The media (6102), version (6101) and image (6066) commands: a few files of the selection, or
// chosen in file dialogs, go to their compare window.
#include <wx/dataview.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "compare/media_compare_dialog.h"
#include "compare/version_compare_dialog.h"
#include "image_diff_viewer/image_diff_viewer.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/specialised_compare_files.h"
#include "mainwindow/results_model.h"
#include "platform/gui/text_edge.h"
#include "platform/file_dialog_wildcard.h"

namespace Tarnwell {
namespace {

// The paths chosen in a multiple-selection file dialog, in its order; nothing when cancelled.
std::vector<std::string> PickFiles(wxWindow* parent, const MultiFileCompareKind& kind) {
  wxFileDialog picker(parent, ToWx(kind.pickerMessage), wxString(), wxString(), ToWx(GtkFileDialogWildcard(kind.wildcard)),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
  if (picker.ShowModal() != wxID_OK) return {};
  wxArrayString chosen;
  picker.GetPaths(chosen);
  std::vector<std::string> paths;
  for (const wxString& path : chosen) paths.push_back(FromWx(path));
  return paths;
}

// One existing image chosen in a file dialog; empty when cancelled.
std::string PickImage(wxWindow* parent, std::string_view message) {
  wxFileDialog picker(parent, ToWx(message), wxString(), wxString(), ToWx(GtkFileDialogWildcard(kImageWildcard)),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (picker.ShowModal() != wxID_OK) return "";
  return FromWx(picker.GetPath());
}

// The files the results view's selection offers; nothing before the first run.
std::vector<std::string> SelectedFiles(const MainFrame& frame, const MultiFileCompareKind& kind) {
  if (frame.resultsView == nullptr || frame.allResults.empty()) return {};
  wxDataViewItemArray selected;
  frame.resultsView->GetSelections(selected);
  std::vector<const ComparisonResult*> rows;
  for (const wxDataViewItem& item : selected) rows.push_back(frame.resultsModel->GetResult(item));
  return SelectedFilesOf(rows, kind);
}

// The selection's files, else those chosen, shown in CompareWindow when there are at most 8.
template <typename CompareWindow>
void CompareSeveralFiles(MainFrame* frame, const MultiFileCompareKind& kind) {
  std::vector<std::string> paths = SelectedFiles(*frame, kind);
  if (paths.empty()) paths = PickFiles(frame, kind);
  if (paths.empty()) return;
  if (paths.size() > kMaxComparedFiles) {
    wxMessageBox(ToWx(kind.tooManyMessage), ToWx(kTooManyFilesCaption), wxOK | wxICON_WARNING, nullptr);
    return;
  }
  CompareWindow window(frame, paths);
  window.ShowModal();
}

}  // namespace

void MainFrame::OnMediaCompare(wxCommandEvent&) { CompareSeveralFiles<MediaCompareDialog>(this, kMediaCompareKind); }

void MainFrame::OnVersionCompare(wxCommandEvent&) {
  CompareSeveralFiles<VersionCompareDialog>(this, kVersionCompareKind);
}

void MainFrame::OnImageCompare(wxCommandEvent&) {
  if (const ComparisonResult* row = GetSelectedResult()) {
    const ImagePair pair = ImagePairOfRow(*row, lastSources);
    if (pair.paths.size() == 2) {
      (new ImageDiffViewer(this, pair.paths[0], pair.paths[1], pair.labels[0], pair.labels[1]))->Show();
      return;
    }
  }
  const std::string first = PickImage(this, kFirstImageMessage);
  if (first.empty()) return;
  const std::string second = PickImage(this, kSecondImageMessage);
  if (second.empty()) return;
  (new ImageDiffViewer(this, first, second, std::string(kFirstImageLabel), std::string(kSecondImageLabel)))->Show();
}

}  // namespace Tarnwell
