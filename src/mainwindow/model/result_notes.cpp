/*
 * Reads and writes one row's hunk annotations inside a named saved session, loading the whole
 * session on each call and saving it back after a change.
 */
#include "mainwindow/model/result_notes.h"

namespace Tarnwell {

std::optional<std::vector<HunkAnnotation>> LoadResultNotes(SessionManager& sessions, const std::string& sessionName,
                                                           const std::string& relativePath) {
  // No session name means nothing stored; nullopt also covers a failed load and a path with no
  // notes.
  if (sessionName.empty()) return std::nullopt;
  SessionData session;
  if (!sessions.LoadSession(sessionName, session)) return std::nullopt;
  auto entry = session.annotations.find(relativePath);
  if (entry == session.annotations.end()) return std::nullopt;
  return entry->second;
}

bool StoreResultNotes(SessionManager& sessions, const std::string& sessionName, const std::string& relativePath,
                      const std::vector<HunkAnnotation>& notes) {
  if (sessionName.empty()) return false;
  SessionData session;
  if (!sessions.LoadSession(sessionName, session)) return false;
  // An empty list removes the path's entry rather than storing an empty one.
  if (notes.empty()) {
    session.annotations.erase(relativePath);
  } else {
    session.annotations[relativePath] = notes;
  }
  return sessions.SaveSession(session);
}

}  // namespace Tarnwell
