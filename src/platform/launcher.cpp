/*
 * Opens paths and addresses through an external opener. OpenFile and OpenFolder make a path
 * absolute with AbsoluteLaunchPath, and OpenUrl checks an address with IsLaunchableUrl, before
 * either goes to the subclass's Launch. XdgOpenLauncher's Launch runs xdg-open, found along PATH,
 * as a detached process with the target as its one argument.
 */
#include "platform/launcher.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string_view>

#include "platform/ascii_text.h"
#include "platform/detached_process.h"
#include "platform/path_checks.h"
#include "platform/process_runner.h"

namespace Tarnwell {

std::string AbsoluteLaunchPath(const std::string& path) {
  // Absolute and empty paths come back unchanged; a relative one is joined to the working folder,
  // and when that folder cannot be read the result is empty, which OpenFile treats as a refusal.
  if (path.empty() || path.front() == '/') return path;
  char* cwd = getcwd(nullptr, 0);
  if (cwd == nullptr) return {};
  std::string absolute = JoinPath(cwd, path);
  free(cwd);
  return absolute;
}

bool IsLaunchableUrl(const std::string& url) {
  constexpr std::array<std::string_view, 3> kSchemes = {"http://", "https://", "file://"};
  bool schemeAccepted = false;
  for (std::string_view scheme : kSchemes) schemeAccepted |= StartsWithIgnoringAsciiCase(url, scheme);
  if (!schemeAccepted) return false;
  for (char c : url) {
    // Blanks, control bytes and DEL refuse the address; bytes above 0x7F pass because the cast
    // makes them large unsigned values.
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return false;
  }
  return true;
}

bool Launcher::OpenFile(const std::string& path) {
  std::string absolute = AbsoluteLaunchPath(path);
  return !absolute.empty() && Launch(absolute);
}

bool Launcher::OpenFolder(const std::string& path) { return OpenFile(path); }

bool Launcher::OpenUrl(const std::string& url) { return IsLaunchableUrl(url) && Launch(url); }

bool XdgOpenLauncher::Launch(const std::string& argument) {
  std::string opener = FindProgramOnPath("xdg-open");
  return !opener.empty() && StartDetachedProcess({opener, argument});
}

}  // namespace Tarnwell
