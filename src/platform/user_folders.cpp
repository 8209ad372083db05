/*
 * Resolves the program's per-user folders from the XDG variables, falling back to paths below the
 * home folder. Config, data and cache folders are only computed, never created. RuntimeFolder
 * creates its folder and accepts it only after a private-directory check. EnsureFolder builds a
 * path one component at a time.
 */
#include "platform/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace Tarnwell {
namespace {

// An unset variable and an empty one both give empty text, so callers treat them alike.
std::string EnvText(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// An XDG base folder; it must be absolute, so a relative value is ignored.
std::string XdgBase(const char* variable, const char* defaultBelowHome) {
  std::string base = EnvText(variable);
  if (!base.empty() && base[0] == '/') return base;
  std::string home = HomeFolder();
  return home.empty() ? std::string() : home + "/" + defaultBelowHome;
}

// Appends the program's folder: XDG_DATA_HOME=/d gives "/d/Tarnwell". Empty when no base can be
// found.
std::string XdgFolder(const char* variable, const char* defaultBelowHome) {
  std::string base = XdgBase(variable, defaultBelowHome);
  return base.empty() ? std::string() : base + "/Tarnwell";
}

bool IsPrivateDirectory(const std::string& path) {
  struct stat st;
  // lstat does not follow a symbolic link, so a link to a directory fails the S_ISDIR test.
  if (::lstat(path.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 0777) == 0700;
}

std::string EnsurePrivateDirectory(const std::string& path) {
  // An existing folder is left unchanged: it passes only when it already has the right owner and
  // mode.
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return {};
  return IsPrivateDirectory(path) ? path : std::string();
}

}  // namespace

std::string HomeFolder() {
  std::string home = EnvText("HOME");
  if (!home.empty()) return home;
  struct passwd pw;
  struct passwd* found = nullptr;
  // When the entry does not fit this buffer, getpwuid_r fails and the result is empty.
  std::vector<char> buffer(16384);
  if (::getpwuid_r(::geteuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return {};
}

std::string ConfigHomeFolder() { return XdgBase("XDG_CONFIG_HOME", ".config"); }

std::string DataHomeFolder() { return XdgBase("XDG_DATA_HOME", ".local/share"); }

std::string RoamingAppDataFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

std::string LocalAppDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

std::string CacheAppFolder() { return XdgFolder("XDG_CACHE_HOME", ".cache"); }

std::string RuntimeFolder() {
  std::string runtimeBase = EnvText("XDG_RUNTIME_DIR");
  if (!runtimeBase.empty() && runtimeBase[0] == '/') {
    std::string folder = EnsurePrivateDirectory(runtimeBase + "/Tarnwell");
    if (!folder.empty()) return folder;
  }
  std::string tmp = EnvText("TMPDIR");
  if (tmp.empty() || tmp[0] != '/') tmp = "/tmp";
  // The uid keeps users apart in the shared folder: uid 1000 gives "/tmp/tarnwell-1000".
  return EnsurePrivateDirectory(tmp + "/tarnwell-" + std::to_string(::geteuid()));
}

bool EnsureFolder(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  std::filesystem::path target(path);
  if (std::filesystem::is_directory(target, ec)) return true;
  std::filesystem::path built;
  for (const auto& part : target) {
    built /= part;
    if (std::filesystem::is_directory(built, ec)) continue;
    // EEXIST is let through so a folder made meanwhile is accepted. A non-directory in the way
    // makes the final check fail.
    if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return std::filesystem::is_directory(target, ec);
}

}  // namespace Tarnwell
