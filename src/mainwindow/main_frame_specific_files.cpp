// Compare Specific Files (6079): two to eight files picked anywhere, shown in the viewer plugin
// for the first file's extension, or else in the N-way file viewer.
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <optional>
#include <string>
#include <vector>

#include "compare/model/file_viewer_plugin_registry.h"
#include "compare/model/viewer_extension.h"
#include "compare/viewer_plugin_request.h"
#include "dialogs/show_box.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/specific_files.h"
#include "platform/file_dialog_wildcard.h"
#include "platform/gui/text_edge.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {
namespace {

// The collecting dialog, modal over parent: the listed files after OK, nothing after Cancel.
// The list box only shows the paths; the byte paths are kept beside it.
std::optional<std::vector<std::string>> CollectSpecificFiles(wxWindow* parent) {
  // Built anew on each call and destroyed on return; its child controls belong to it.
  wxDialog dialog(parent, wxID_ANY, ToWx(kSpecificFilesTitle), wxDefaultPosition, wxDefaultSize,
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(&dialog, wxID_ANY, ToWx(kSpecificFilesLabel)), 0, wxTOP | wxLEFT, 10);
  // Extended selection lets Remove Selected take several rows at once.
  auto* list = new wxListBox(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_EXTENDED);
  sizer->Add(list, 1, wxEXPAND | wxALL, 8);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* browse = new wxButton(&dialog, wxID_ANY, wxS("Browse..."));
  auto* remove = new wxButton(&dialog, wxID_ANY, wxS("Remove Selected"));
  row->Add(browse, 0, wxRIGHT, 8);
  row->Add(remove, 0);
  sizer->Add(row, 0, wxLEFT | wxBOTTOM, 8);
  sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  dialog.SetSizer(sizer);
  dialog.SetSize(dialog.FromDIP(wxSize(600, 380)));
  dialog.Layout();

  // files holds the paths, and the list box only mirrors them. showFiles rebuilds every row from
  // files, so list row i always shows files[i], which Remove relies on.
  std::vector<std::string> files;
  auto showFiles = [&] {
    list->Clear();
    for (const std::string& file : files) list->Append(ToWx(file));
  };
  browse->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
    wxFileDialog picker(&dialog, ToWx(kSpecificFilesPickerTitle), wxString(), wxString(),
                        ToWx(GtkFileDialogWildcard(kSpecificFilesWildcard)),
                        wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
    if (picker.ShowModal() != wxID_OK) return;
    wxArrayString paths;
    picker.GetPaths(paths);
    std::vector<std::string> picked;
    for (const wxString& path : paths) picked.push_back(FromWx(path));
    // The picked paths go through AddPickedFiles before the list is redrawn from files.
    AddPickedFiles(files, picked);
    showFiles();
  });
  remove->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
    wxArrayInt selections;
    list->GetSelections(selections);
    if (selections.empty()) return;
    // The selected row numbers become indices into files, valid because the list mirrors files row
    // for row.
    RemoveFileRows(files, std::vector<size_t>(selections.begin(), selections.end()));
    showFiles();
  });
  // OK returns the list as it stands, even an empty one. The caller checks the count.
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return files;
}

}  // namespace

void MainFrame::OnCompareSpecificFiles(wxCommandEvent&) {
  const std::optional<std::vector<std::string>> files = CollectSpecificFiles(this);
  if (!files) return;
  // Too few files shows the box and opens no viewer.
  if (files->size() < kMinSpecificFiles) {
    ShowBox(TooFewSpecificFilesBox(), this);
    return;
  }
  // A viewer plugin gets the files first; when it handles them, the N-way viewer is not opened.
  if (OpenInViewerPlugin(this, *files, FileViewerPluginRegistry::Instance())) return;
  const std::vector<std::string> labels = ViewerFileNames(*files);
  // Labels are the files' names, and the first label is passed on its own as well.
  NWayDiffViewerDialog viewer(this, *files, labels, labels.front(), false);
  viewer.ShowModal();
}

}  // namespace Tarnwell
