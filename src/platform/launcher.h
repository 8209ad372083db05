#pragma once
#include <string>

namespace Tarnwell {

// Opens files, folders and web addresses with the user's default applications. The target
// always reaches the opener as one argument: paths are made absolute first (so a name that
// begins with "-" is never read as an option) and web addresses must use http, https or file.
class Launcher {
 public:
  virtual ~Launcher() = default;

  // Opens the file, the folder or the address; false when the target is refused or the opener
  // could not be started.
  bool OpenFile(const std::string& path);
  bool OpenFolder(const std::string& path);
  bool OpenUrl(const std::string& url);

 protected:
  // Starts the opener with this one argument (an absolute path or an accepted address).
  virtual bool Launch(const std::string& argument) = 0;
};

// The desktop's opener: xdg-open, found along PATH and started detached, never through a shell.
class XdgOpenLauncher : public Launcher {
 protected:
  bool Launch(const std::string& argument) override;
};

// path made absolute against the working folder; empty for an empty path.
std::string AbsoluteLaunchPath(const std::string& path);

// True when url is an address the launcher hands on: an http, https or file scheme (any case)
// and no blank or control character.
bool IsLaunchableUrl(const std::string& url);

}  // namespace Tarnwell
