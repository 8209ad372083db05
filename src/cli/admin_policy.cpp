/*
 * Reads an administrator policy file once and keeps its entries only when the file passes the
 * ownership and permission checks. Lookups are then answered from an in-memory map with
 * lower-cased keys. ReadTrustedFile opens, checks and reads the file, and the constructor flattens
 * the parsed INI groups into "group/key" entries. GetString, GetInt and GetBool each build on the
 * one before, and IsFeatureDisabled reads a "disable_" key through GetBool. Nothing changes the
 * map after construction.
 */
#include "cli/admin_policy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "cli/command_helpers.h"
#include "core/logger.h"
#include "platform/ascii_text.h"
#include "platform/fd_io.h"
#include "platform/ini_text.h"

namespace Tarnwell {
namespace {

void Warn(const std::string& path, const std::string& why) {
  Logger::Instance().Warning("AdminPolicy: ignoring " + path + ": " + why);
}

// The text of the policy file when it may be trusted: a regular file of owner that only
// the owner may write. Checked on the open descriptor, so the file read is the file checked.
std::optional<std::string> ReadTrustedFile(const std::string& path, uid_t owner) {
  // O_NONBLOCK keeps the open from waiting when the path names a FIFO, which the regular-file
  // check below then rejects. O_CLOEXEC keeps the descriptor out of child processes.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno != ENOENT) Warn(path, std::strerror(errno));
    return std::nullopt;
  }
  struct stat st;
  std::optional<std::string> text;
  if (::fstat(fd, &st) != 0) Warn(path, std::strerror(errno));
  else if (!S_ISREG(st.st_mode)) Warn(path, "not a regular file");
  else if (st.st_uid != owner) Warn(path, owner == 0 ? "not owned by root" : "not owned by uid " + std::to_string(owner));
  else if (st.st_mode & (S_IWGRP | S_IWOTH)) Warn(path, "writable by group or others");
  else {
    std::string content;
    if (ReadAllFromFd(fd, content)) text = std::move(content);
    else Warn(path, std::strerror(errno));
  }
  ::close(fd);
  return text;
}

}  // namespace

AdminPolicy& AdminPolicy::Instance() {
  // A function-local static is built once, on the first call, even when threads race to it.
  static AdminPolicy policy(kDefaultPath);
  return policy;
}

AdminPolicy::AdminPolicy(const std::string& path, uid_t owner) {
  std::optional<std::string> text = ReadTrustedFile(path, owner);
  if (!text) return;
  // Keys are lower-cased as they are stored, so "[UI]" followed by "Theme=dark" is kept as
  // "ui/theme". When two entries lower to the same key, the one visited later replaces the
  // earlier.
  for (const auto& [group, keys] : ParseIniText(*text))
    for (const auto& [key, value] : keys) values_[AsciiLower(group.empty() ? key : group + "/" + key)] = value;
}

std::optional<std::string> AdminPolicy::GetString(const std::string& key) const {
  auto found = values_.find(AsciiLower(key));
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

std::optional<int> AdminPolicy::GetInt(const std::string& key) const {
  std::optional<std::string> text = GetString(key);
  if (!text) return std::nullopt;
  const char* start = text->c_str();
  char* end = nullptr;
  // strtol reports overflow only through errno, so errno is cleared first. The INT bounds catch
  // values that fit a long but not an int. "12abc" gives 12; "abc" and "3000000000" give nothing.
  errno = 0;
  long value = std::strtol(start, &end, 10);
  if (end == start || errno == ERANGE || value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<bool> AdminPolicy::GetBool(const std::string& key) const {
  // Numeric text is tried first, so " 2" and "7x" answer true and "0" answers false. Only text
  // without leading digits is compared with the words.
  if (std::optional<int> number = GetInt(key)) return *number != 0;
  std::optional<std::string> text = GetString(key);
  if (!text) return std::nullopt;
  const std::string lower = AsciiLower(*text);
  return lower == "true" || lower == "yes" || lower == "1";
}

bool AdminPolicy::IsFeatureDisabled(const std::string& feature) const {
  return GetBool("disable_" + feature).value_or(false);
}

}  // namespace Tarnwell
