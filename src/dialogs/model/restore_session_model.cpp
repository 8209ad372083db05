/*
 * Builds the text cells of one row and the hint line for a stored comparison shown in the
 * "Comparison History" dialog.
 */
#include "dialogs/model/restore_session_model.h"

namespace Tarnwell {

std::string JoinedSourceNames(const std::vector<std::string>& names) {
  std::string joined;
  // The separator goes before every name but the first: {"a", "b"} gives "a  |  b". A list holding
  // one empty name also yields "(no source info)".
  for (size_t i = 0; i < names.size(); ++i) joined += (i ? "  |  " : "") + names[i];
  return joined.empty() ? "(no source info)" : joined;
}

std::array<std::string, 4> StoredSessionCells(const StoredSession& session) {
  return {session.createdAt, std::to_string(session.sourceCount), std::to_string(session.resultCount),
          JoinedSourceNames(session.sourceNames)};
}

std::string StoredSessionHint(const StoredSession& session) {
  // For example, id 7 with 2 sources and 150 results gives "Session 7  -  2 source(s), 150 file(s)
  // compared".
  return "Session " + std::to_string(session.id) + "  -  " + std::to_string(session.sourceCount) + " source(s), " +
         std::to_string(session.resultCount) + " file(s) compared";
}

}  // namespace Tarnwell
