#include "app/tarnwell_app.h"

#include <wx/config.h>
#include <wx/image.h>
#include <wx/stdpaths.h>

#include "analysis/grammar_rule_registry.h"
#include "cli/collab_session.h"
#include "compare/builtin_viewer_plugins.h"
#include "compare/model/file_viewer_plugin_registry.h"
#include "core/logger.h"
#include "dialogs/grammar_languages.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/collab_link.h"
#include "platform/user_folders.h"
#include "presentation/theme_manager.h"

namespace Tarnwell {

bool TarnwellApp::OnInit() {
  wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
  wxConfigBase::DontCreateOnDemand();
  wxInitAllImageHandlers();
  SetAppName(wxS("Tarnwell"));
  std::string dataFolder = LocalAppDataFolder();
  if (!dataFolder.empty()) Logger::Instance().Open(dataFolder + "/Tarnwell.log", INFO);
  AddHighlighterLanguages(GrammarRuleRegistry::Instance());  // before the saved rules are read
  RegisterBuiltInViewerPlugins(FileViewerPluginRegistry::Instance());
  MainFrameServices services = MainFrameServices::ForUser();
  // The window's own participant of the collaboration session, which it joins while it lives.
  if (JoinsCollabSessionAtStart()) services.collabSession = std::make_shared<CollabSession>();
  auto* frame = new MainFrame(std::move(services));
  // The manager has read the saved theme file on first use; the window opens in that theme.
  ThemeManager::Instance()->ApplyToAllWindows(frame);
  frame->Show();
  return true;
}

}  // namespace Tarnwell
