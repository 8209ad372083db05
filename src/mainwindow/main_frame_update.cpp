// The update offer and what a restart for an update asks of the windows the main window owns.
#include <wx/toplevel.h>

#include "mainwindow/main_frame.h"
#include "tools/model/update_bar_model.h"
#include "tools/update_notification_bar.h"

namespace Tarnwell {

void MainFrame::OfferUpdate(const std::string& downloadUrl, const std::string& version, const std::string& digest) {
  updateBar->downloadUrl = downloadUrl;
  updateBar->offeredVersion = version;
  updateBar->expectedDigest = digest;
  updateBar->ShowAction("Update Now");
  updateBar->ShowMessage("Tarnwell " + version + " is available.", kUpdateMessageInfo);
}

bool MainFrame::CloseOwnedWindows() {
  const wxWindowList children = GetChildren();  // a copy: a closed window may leave the list
  for (wxWindow* child : children) {
    if (child->IsTopLevel() && child->IsShown() && !child->Close(false)) return false;
  }
  return true;
}

}  // namespace Tarnwell
