#include "app/tarnwell_app.h"

#include <wx/config.h>
#include <wx/image.h>
#include <wx/stdpaths.h>

#include "core/logger.h"
#include "mainwindow/main_frame.h"
#include "platform/user_folders.h"

namespace Tarnwell {

bool TarnwellApp::OnInit() {
  wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
  wxConfigBase::DontCreateOnDemand();
  wxInitAllImageHandlers();
  SetAppName(wxS("Tarnwell"));
  std::string dataFolder = LocalAppDataFolder();
  if (!dataFolder.empty()) Logger::Instance().Open(dataFolder + "/Tarnwell.log", INFO);
  auto* frame = new MainFrame(MainFrameServices::ForUser());
  frame->Show();
  return true;
}

}  // namespace Tarnwell
