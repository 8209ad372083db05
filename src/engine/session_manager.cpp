/*
 * Keeps each saved session in its own file, named from the sanitized session name plus ".session",
 * in one folder. A separate auto-save file is skipped by every listing. Saving and auto-saving
 * serialize the record and write it atomically. LoadSession reads through ReadSessionFile, then
 * writes the file back with a fresh lastAccessed only when SerializationKeeps shows nothing in it
 * would be lost. Listing, recent names and pattern suggestions all go through ListSessionFiles, so
 * each call reads the folder anew. Caught exceptions are logged and returned as false or empty.
 */
#include "engine/session_manager.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "core/logger.h"
#include "platform/atomic_file.h"
#include "platform/file_time.h"
#include "platform/local_time.h"
#include "platform/path_checks.h"
#include "platform/state_file.h"
#include "platform/user_folders.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;

// Used both to build paths and to filter listings. The match is case-sensitive, so "x.SESSION" is
// never listed.
constexpr const char* kExtension = ".session";
// ListSessionFiles skips this stem. A user session whose sanitized name is "autosave" therefore
// maps to the auto-save file's path.
constexpr const char* kAutoSaveStem = "autosave";

// The texts of these lines are fixed as they stand, without the class name before them.
void LogError(const std::string& text) { Logger::Instance().Error(text); }
void LogWarning(const std::string& text) { Logger::Instance().Warning(text); }

// One listed file. lastWriteTime holds LastWriteTimeOf's ticks, which ListSessions converts with
// UnixSecondsFromFileTime for display.
struct SessionFile {
  std::string path;
  std::string stem;
  int64_t lastWriteTime = 0;  // ticks
};

// The regular "*.session" files of folder except the auto-save file, in folder order.
// A listing error is logged with logPrefix; the files found until then are returned.
std::vector<SessionFile> ListSessionFiles(const std::string& folder, const std::string& logPrefix) {
  std::vector<SessionFile> files;
  try {
    // With the error_code overload, a failed existence check reads as a missing folder and gives
    // an empty list with nothing logged.
    std::error_code missing;
    if (!fs::exists(folder, missing)) return files;
    // This iterator and is_regular_file below throw on errors. The catch keeps the files gathered
    // until then.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      const fs::path& path = entry.path();
      // A file named just ".session" has an empty extension and is skipped. Links to regular files
      // count as regular files.
      if (!entry.is_regular_file() || path.extension() != kExtension || path.stem() == kAutoSaveStem) continue;
      files.push_back({path.string(), path.stem().string(), LastWriteTimeOf(path.string())});
    }
  } catch (const std::exception& e) {
    LogError(logPrefix + e.what());
  }
  return files;
}

}  // namespace

SessionManager::SessionManager(std::string folder) : sessionsFolder_(std::move(folder)) {
  struct stat existing;
  // Anything already at that name, whether folder, file or link, is kept unchanged. EnsureFolder
  // runs only when lstat fails.
  if (::lstat(sessionsFolder_.c_str(), &existing) == 0) return;  // used as it is
  if (!EnsureFolder(sessionsFolder_)) LogError("Failed to create sessions directory: " + sessionsFolder_);
}

std::string SessionManager::CurrentTimestamp() { return CurrentLocalTime(); }

// Example: " ..my:file?. " becomes " ..my_file_. " after the replacements, then "my_file_" after
// trimming. An empty name or one of only dots and blanks gives "session".
std::string SessionManager::SanitizeFileName(const std::string& name) {
  std::string stem = name;
  for (char& c : stem)
    if (c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|' ||
        c == '\0')
      c = '_';
  size_t first = stem.find_first_not_of(". ");
  if (first == std::string::npos) return "session";
  size_t last = stem.find_last_not_of(". ");
  return stem.substr(first, last - first + 1);
}

// Distinct names can share a file. For example, "a:b" and "a?b" both map to "a_b.session".
std::string SessionManager::GetSessionFilePath(const std::string& name) const {
  return JoinPath(sessionsFolder_, SanitizeFileName(name) + kExtension);
}

std::string SessionManager::GetAutoSavePath() const {
  return JoinPath(sessionsFolder_, std::string(kAutoSaveStem) + kExtension);
}

bool SessionManager::WriteSessionFile(const std::string& path, const SessionData& session) const {
  std::string error;
  if (WriteFileAtomically(path, SerializeSession(session), &error)) return true;
  LogError("Failed to open session file for writing: " + path + " (" + error + ")");
  return false;
}

bool SessionManager::SaveSession(const SessionData& session) {
  try {
    // Checked before sanitizing, since SanitizeFileName would turn an empty name into "session".
    if (session.name.empty()) {
      LogError("Cannot save session with empty name");
      return false;
    }
    return WriteSessionFile(GetSessionFilePath(session.name), session);
  } catch (const std::exception& e) {
    LogError(std::string("Failed to save session: ") + e.what());
    return false;
  }
}

bool SessionManager::LoadSession(const std::string& name, SessionData& session) {
  std::string text;
  if (!ReadSessionFile(name, session, text)) return false;
  try {
    // Compared before lastAccessed changes, so the record is checked against the text exactly as
    // it was read.
    const bool keeps = SerializationKeeps(text, session);
    session.lastAccessed = CurrentTimestamp();
    // The caller still receives the new stamp in memory; only the file keeps its old text.
    if (!keeps) {
      Logger::Instance().Log(INFO, "Session file left as it is (it holds data this version does not write): " +
                                       GetSessionFilePath(name));
      return true;
    }
    WriteSessionFile(GetSessionFilePath(name), session);  // the stamp only; loading succeeded either way
  } catch (const std::exception& e) {
    LogError(std::string("Failed to load session: ") + e.what());
  }
  // Reached after a caught exception too, because session was already filled by the successful
  // read.
  return true;
}

bool SessionManager::ReadSession(const std::string& name, SessionData& session) const {
  std::string text;
  return ReadSessionFile(name, session, text);
}

// The order matters: a missing file returns before anything touches session, while read and parse
// failures are logged as errors.
bool SessionManager::ReadSessionFile(const std::string& name, SessionData& session, std::string& text) const {
  try {
    const std::string path = GetSessionFilePath(name);
    std::error_code error;
    // With the error_code overload, a failed status check reads as not found.
    if (!fs::is_regular_file(path, error)) {
      LogWarning("Session file not found: " + name);
      return false;
    }
    if (!ReadStateFileBytes(path, text)) {
      LogError("Failed to open session file: " + path + " (" + StateFileReadError(errno) + ")");
      return false;
    }
    if (!DeserializeSession(text, session)) {
      LogError("Failed to deserialize session: " + name);
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    LogError(std::string("Failed to load session: ") + e.what());
    return false;
  }
}

bool SessionManager::DeleteSession(const std::string& name) {
  try {
    const std::string path = GetSessionFilePath(name);
    // A folder, a missing path and a remove that deleted nothing are all reported as not found.
    // Other filesystem errors throw and are caught below.
    if (!fs::is_regular_file(path) || !fs::remove(path)) {
      LogWarning("Session file not found: " + name);
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    LogError(std::string("Failed to delete session: ") + e.what());
    return false;
  }
}

std::vector<SessionInfo> SessionManager::ListSessions() const {
  std::vector<SessionFile> files = ListSessionFiles(sessionsFolder_, "Failed to get session list: ");
  // Example: a at tick 100, b and c at 200 sort as b, c, a.
  std::sort(files.begin(), files.end(), [](const SessionFile& a, const SessionFile& b) {
    if (a.lastWriteTime != b.lastWriteTime) return a.lastWriteTime > b.lastWriteTime;
    return a.stem < b.stem;
  });
  std::vector<SessionInfo> sessions;
  for (const SessionFile& file : files)
    sessions.push_back({file.stem, FormatLocalTime(UnixSecondsFromFileTime(file.lastWriteTime))});
  return sessions;
}

std::vector<std::string> SessionManager::GetRecentSessions(int32_t maxCount) const {
  std::vector<std::string> names;
  // Returns before reading the folder. A positive count lists every session and keeps the first
  // maxCount.
  if (maxCount <= 0) return names;
  for (const SessionInfo& info : ListSessions()) {
    if (names.size() >= static_cast<size_t>(maxCount)) break;
    names.push_back(info.name);
  }
  return names;
}

void SessionManager::AutoSave(const SessionData& session) {
  try {
    // A copy, so the caller's name and timestamp stay unchanged.
    SessionData copy = session;
    copy.name = "Auto-save";
    copy.timestamp = CurrentTimestamp();
    std::string error;
    if (!WriteFileAtomically(GetAutoSavePath(), SerializeSession(copy), &error)) LogError("Auto-save failed: " + error);
  } catch (const std::exception& e) {
    LogError(std::string("Auto-save failed: ") + e.what());
  }
}

std::vector<std::string> SessionManager::GetSuggestedIgnorePatterns(int32_t maxCount) const {
  std::map<std::string, int> counts;
  for (const SessionFile& file : ListSessionFiles(sessionsFolder_, "GetSuggestedIgnorePatterns: ")) {
    std::string text;
    SessionData session;
    // Files that do not read or parse are skipped. Each occurrence adds one, so a pattern listed
    // twice in one filter counts twice.
    if (!ReadStateFileBytes(file.path, text) || !DeserializeSession(text, session)) continue;
    const std::string& filter = session.excludeFilter;
    size_t start = 0;
    // Example: "*.tmp;;build, .git" yields "*.tmp", "build" and ".git". The check stop > start
    // drops the empty pieces between adjacent separators. The loop ends once start passes size.
    while (start <= filter.size()) {
      size_t stop = filter.find_first_of(";,| ", start);
      if (stop == std::string::npos) stop = filter.size();
      if (stop > start) ++counts[filter.substr(start, stop - start)];
      start = stop + 1;
    }
  }
  std::vector<std::pair<std::string, int>> ranked(counts.begin(), counts.end());
  // The map already gives byte order, and stable_sort keeps it among equal counts. Example: a:2,
  // b:3, c:2 ranks as b, a, c.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<std::string> patterns;
  for (const auto& [pattern, count] : ranked) {
    if (maxCount <= 0 || patterns.size() >= static_cast<size_t>(maxCount)) break;
    patterns.push_back(pattern);
  }
  return patterns;
}

}  // namespace Tarnwell
