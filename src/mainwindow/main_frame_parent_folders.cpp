// Repeating the last comparison one folder level higher.
#include <wx/msgdlg.h>

#include "dialogs/directory_input_panel.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/model/parent_folders.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

// Refusal text from PlanParentFolders is shown and nothing changes. Otherwise the input panel
// receives the parent folders, and Compare is sent through the window's own event handling so that
// OnCompare validates them as for a click.
void MainFrame::OnCompareParentFolders(wxCommandEvent&) {
  const ParentFoldersPlan plan = PlanParentFolders(lastSources);
  if (!plan.refusal.empty()) {
    wxMessageBox(ToWx(plan.refusal), ToWx(kParentFoldersTitle), wxOK | wxICON_INFORMATION);
    return;
  }
  inputPanel->SetSources(plan.sources);
  wxCommandEvent compare(wxEVT_BUTTON, kIdCompare);
  compare.SetEventObject(this);
  ProcessWindowEvent(compare);
}

}  // namespace Tarnwell
