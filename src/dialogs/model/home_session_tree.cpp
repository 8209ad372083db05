/*
 * Lists the saved sessions for the home screen's tree, matches search text, and flips a session's
 * pin. ListHomeSessions reads every recent name through ReadSession to tell pinned sessions from
 * the rest. SaveWithPinFlipped takes a record the caller has just read and writes it back through
 * the same manager.
 */
#include "dialogs/model/home_session_tree.h"

#include "dialogs/model/home_screen_model.h"
#include "engine/session_manager.h"
#include "platform/ascii_text.h"

namespace Tarnwell {

std::vector<HomeSessionItem> ListHomeSessions(const SessionManager& manager) {
  std::vector<HomeSessionItem> pinned;
  std::vector<HomeSessionItem> others;
  for (const std::string& name : manager.GetRecentSessions(kHomeRecentSessionCount)) {
    SessionData session;
    // A failed read leaves the session counted as unpinned, so it lands among the others under its
    // plain name.
    if (manager.ReadSession(name, session) && session.pinned)
      pinned.push_back({name, name + "  [pinned]", true});
    else
      others.push_back({name, name, false});
  }
  // Appending the others after the pinned ones keeps each group in the manager's recency order,
  // with pinned sessions first.
  pinned.insert(pinned.end(), others.begin(), others.end());
  return pinned;
}

bool MatchesSessionSearch(const std::string& text, const std::string& search) {
  return search.empty() || AsciiLower(text).find(AsciiLower(search)) != std::string::npos;
}

bool SaveWithPinFlipped(SessionManager& manager, const std::string& name, SessionData record) {
  record.pinned = !record.pinned;
  // The record keeps its stored name only when that name is non-empty and maps to the listed file;
  // otherwise it takes the listed name, so the save rewrites the file the tree shows.
  if (record.name.empty() || manager.GetSessionFilePath(record.name) != manager.GetSessionFilePath(name))
    record.name = name;
  return manager.SaveSession(record);
}

}  // namespace Tarnwell
