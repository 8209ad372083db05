/*
 * Reads and writes rule files, logging failures under the owner's name. ReadRuleFile sets
 * unreadable only when an existing file fails to read. WriteRuleFile refuses to write when
 * keepUnread is set, so rules that were never loaded are not overwritten.
 */
#include "analysis/rule_file_io.h"

#include <cerrno>
#include <filesystem>

#include "core/logger.h"
#include "platform/atomic_file.h"
#include "platform/state_file.h"
#include "platform/user_folders.h"

namespace Tarnwell {

bool ReadRuleFile(const std::string& path, std::string& text, bool& unreadable, const std::string& owner) {
  std::error_code error;
  // An empty path or a missing file returns false and leaves unreadable untouched; this means no
  // rules rather than an error.
  if (path.empty() || !std::filesystem::exists(path, error)) return false;
  if (ReadStateFileBytes(path, text)) return true;
  unreadable = true;
  // unreadable is only ever set to true here and is never cleared, so a caller's earlier failure
  // is kept.
  Logger::Instance().Warning(owner + ": cannot read " + path + " (" + StateFileReadError(errno) + ")");
  return false;
}

bool WriteRuleFile(const std::string& path, const std::string& text, bool keepUnread, const std::string& owner) {
  std::string error;
  if (keepUnread) {
    error = "the saved rules could not be read, so they are not replaced";
  } else if (path.empty()) {
    error = "the per-user configuration folder is unknown";
  } else if (const std::string folder = std::filesystem::path(path).parent_path().string(); !EnsureFolder(folder)) {
    error = "cannot create the folder " + folder;
  } else if (WriteFileAtomically(path, text, &error)) {
    return true;
  }
  Logger::Instance().Error(owner + ": cannot write " + path + ": " + error);
  return false;
}

}  // namespace Tarnwell
