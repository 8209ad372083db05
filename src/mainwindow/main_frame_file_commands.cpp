// The selected row's file with the desktop's programs and described: Open with Default Program
// (6032), Open Containing Folder (6033) and File Properties (6031). They use the recorded local
// paths and never fetch a copy.
#include <wx/msgdlg.h>

#include <filesystem>

#include "mainwindow/main_frame.h"
#include "mainwindow/model/file_properties.h"
#include "mainwindow/model/present_local_path.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

void MainFrame::OnOpenWithDefaultProgram(wxCommandEvent&) {
  const ComparisonResult* selected = GetSelectedResult();
  if (selected == nullptr) return;
  const std::string path = FirstPresentLocalPath(*selected);
  if (!path.empty() && services.launcher) services.launcher->OpenFile(path);  // the outcome is not reported
}

void MainFrame::OnOpenContainingFolder(wxCommandEvent&) {
  const ComparisonResult* selected = GetSelectedResult();
  if (selected == nullptr) return;
  const std::string path = FirstPresentLocalPath(*selected);
  if (!path.empty() && services.launcher) {
    services.launcher->OpenFolder(std::filesystem::path(path).parent_path().string());  // not reported either
  }
}

void MainFrame::OnFileProperties(wxCommandEvent&) {
  const ComparisonResult* selected = GetSelectedResult();
  if (selected == nullptr) return;
  const std::string text = FilePropertiesText(*selected, lastSources);
  wxMessageBox(ToWx(text), ToWx(kFilePropertiesCaption), wxOK | wxICON_INFORMATION, this);
}

}  // namespace Tarnwell
