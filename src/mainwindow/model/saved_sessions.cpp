/*
 * Converts between the window's state and saved session records. It also words the session list
 * lines, the delete prompt and the collaboration message sent after a load.
 */
#include "mainwindow/model/saved_sessions.h"

#include "core/json_escape.h"
#include "mainwindow/model/auto_save_session.h"
#include "records/source_type_names.h"

namespace Tarnwell {

SessionData SessionOfWindow(const std::string& name, const std::vector<SourceLocation>& sources,
                            bool deepComparison, bool ignoreCase, int32_t activeTab,
                            const std::vector<FilterRule>& filters) {
  // AutoSaveSession fills the sources and switches; the name, page and exclude patterns are then
  // set on top of it.
  SessionData session = AutoSaveSession(sources, deepComparison, ignoreCase);
  session.name = name;
  session.activeTab = activeTab;
  for (const FilterRule& rule : filters) {
    if (!rule.isExclude || rule.pattern.empty()) continue;
    // The separator goes only between patterns, so rules "*.o" and "tmp" give "*.o;tmp". Include
    // rules and empty patterns add nothing.
    if (!session.excludeFilter.empty()) session.excludeFilter += ';';
    session.excludeFilter += rule.pattern;
  }
  return session;
}

std::vector<SourceLocation> SourcesOfSession(const SessionData& session) {
  std::vector<SourceLocation> sources;
  for (size_t i = 0; i < session.sourcePaths.size(); ++i) {
    SourceLocation source;
    // A path with no type name at its position is read as "local".
    source.type = SourceTypeFromName(i < session.sourceTypes.size() ? session.sourceTypes[i] : "local");
    source.location = session.sourcePaths[i];
    source.displayName = session.sourcePaths[i];
    sources.push_back(source);
  }
  return sources;
}

std::string SessionListLine(const SessionInfo& info) { return info.name + "  (" + info.modified + ")"; }

std::string ConfirmDeleteSessionText(const std::string& name) { return "Delete session '" + name + "'?"; }

std::string SessionLoadedMessage(const std::string& name) {
  return "{" + JsonQuote("type") + ":" + JsonQuote("SESSION_LOADED") + "," + JsonQuote("name") + ":" +
         JsonQuote(name) + "}";
}

}  // namespace Tarnwell
