#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/session_data.h"

namespace Tarnwell {

// Saved sessions, one JSON file each ("<sanitized name>.session") in one folder, plus the
// auto-save file "autosave.session", which is never listed. Holds no cache: every call reads
// or writes the files. Writes are atomic; every failure is logged and returned as
// false/empty, nothing throws. Not shared between threads.
class SessionManager {
 public:
  // Uses folder ("./sessions" by default), creating it with its parents when nothing of
  // that name exists.
  explicit SessionManager(std::string folder = "./sessions");

  // Writes the session to the file of its name. False for an empty name or a failed write
  // (the old file then stays intact).
  bool SaveSession(const SessionData& session);

  // ReadSession, and on success stamps lastAccessed with the current time and writes the
  // session back into the file it was read from; the result does not depend on that write.
  // A file holding anything the record does not (a later version's keys) keeps its text: the
  // stamp is then not written.
  bool LoadSession(const std::string& name, SessionData& session);

  // Reads the file of name into session (reset to the defaults first) and writes nothing:
  // how a list of sessions looks at them without recording an access. A missing file leaves
  // session unchanged; a file that is not a session leaves the defaults. Failures are logged.
  bool ReadSession(const std::string& name, SessionData& session) const;

  // Removes the file of name; false when there was none.
  bool DeleteSession(const std::string& name);

  // The saved sessions, newest first (by modification time; ties by name).
  std::vector<SessionInfo> ListSessions() const;

  // The names of the first maxCount sessions of ListSessions.
  std::vector<std::string> GetRecentSessions(int32_t maxCount) const;

  // Writes a copy named "Auto-save", stamped with the current time, to the auto-save file.
  // A failure is logged only.
  void AutoSave(const SessionData& session);

  // The most frequent exclude patterns over all listed sessions (pieces of excludeFilter
  // between ';', ',', '|' and blanks, each occurrence counted), highest count first, ties
  // in byte order; at most maxCount.
  std::vector<std::string> GetSuggestedIgnorePatterns(int32_t maxCount) const;

  // The session file text: a fixed indented layout, every text through JsonEscape.
  static std::string SerializeSession(const SessionData& session);

  // Reads a session file text into session (reset to the defaults first): the keys of
  // "options" and "viewSettings" override the same keys at the top level; a key whose value
  // has the wrong kind is ignored. False, logged, when the text is not a JSON object.
  static bool DeserializeSession(const std::string& text, SessionData& session);

  // The file stem for a session name: \ / : * ? " < > | and NUL become '_', full stops and
  // blanks are trimmed at both ends, and nothing left gives "session".
  static std::string SanitizeFileName(const std::string& name);

  std::string GetSessionFilePath(const std::string& name) const;
  std::string GetAutoSavePath() const;
  const std::string& SessionsFolder() const { return sessionsFolder_; }

  // The current local time "%Y-%m-%d %H:%M:%S".
  static std::string CurrentTimestamp();

 private:
  bool WriteSessionFile(const std::string& path, const SessionData& session) const;
  bool ReadSessionFile(const std::string& name, SessionData& session, std::string& text) const;

  // Whether SerializeSession(session) holds every member and element of the JSON text with the
  // same value; an option or view key at the top level counts as held by the record.
  static bool SerializationKeeps(const std::string& text, const SessionData& session);

  std::string sessionsFolder_;
};

}  // namespace Tarnwell
