/*
 * Turns the current sources and the two content switches into the auto-save SessionData, with one
 * path and one type name per source, in the same order, so both lists stay index-aligned.
 */
#include "mainwindow/model/auto_save_session.h"

#include "records/source_type_names.h"

namespace Tarnwell {

SessionData AutoSaveSession(const std::vector<SourceLocation>& sources, bool deepComparison, bool ignoreCase) {
  SessionData session;
  session.name = "Auto-save";
  session.isNWayMode = true;
  for (const SourceLocation& source : sources) {
    session.sourcePaths.push_back(source.location);
    session.sourceTypes.push_back(SourceTypeName(source.type));
  }
  session.deepComparison = deepComparison;
  session.ignoreCase = ignoreCase;
  return session;
}

}  // namespace Tarnwell
