#include "app/tarnwell_app.h"

#include <wx/config.h>
#include <wx/image.h>
#include <wx/stdpaths.h>

#include "analysis/grammar_rule_registry.h"
#include "compare/builtin_viewer_plugins.h"
#include "compare/model/file_viewer_plugin_registry.h"
#include "core/logger.h"
#include "dialogs/grammar_languages.h"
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
  AddHighlighterLanguages(GrammarRuleRegistry::Instance());  // before the saved rules are read
  RegisterBuiltInViewerPlugins(FileViewerPluginRegistry::Instance());
  auto* frame = new MainFrame(MainFrameServices::ForUser());
  frame->Show();
  return true;
}

}  // namespace Tarnwell
