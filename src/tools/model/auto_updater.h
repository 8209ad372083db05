#pragma once
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace Tarnwell {

// Result codes of AutoUpdater::Run.
inline constexpr int kUpdateStarted = 0;         // the update script was started
inline constexpr int kUpdateDownloadFailed = 1;  // no https address, the download failed or the digest differs
inline constexpr int kUpdatePackageFailed = 2;   // the package did not open or extract, or holds no "tarnwell"
inline constexpr int kUpdateScriptFailed = 3;    // the installation is not writable, or the script failed
inline constexpr int kUpdateNotNewer = 4;        // the offered version is not newer than the program's

// What AutoUpdater::Run takes from its surroundings; every empty field means this program's own.
struct AutoUpdaterSetup {
  std::string programVersion;     // empty: kProgramVersion
  std::string runningExecutable;  // the file the update replaces; empty: ExecutablePath()
  pid_t processId = 0;            // the process the script waits for; 0: this one
  // Starts the script with its arguments; empty: AutoUpdater::Launch.
  std::function<bool(const std::string& scriptPath, const std::vector<std::string>& arguments)> launch;
};

// Downloads, verifies, unpacks and applies an offered update. Stateless; every "AutoUpdater: "
// line goes to the process-wide logger at ERROR.
class AutoUpdater {
 public:
  using Progress = std::function<void(const std::string& text)>;

  // Applies the offer when its version is newer (else kUpdateNotNewer, nothing created). In a
  // fresh private folder: downloads the https address to "update.zip", checks its SHA-256
  // against expectedDigest (letter case aside; an empty digest never matches), extracts it to
  // "extracted", finds the regular file named "tarnwell" there, writes "update.sh" and starts
  // it to replace the running executable once this process has exited. An installation whose
  // folder this user cannot write is never touched. Any failure removes the folder and returns
  // its code. Blocking, never throws; progress (may be empty) hears "Downloading update...",
  // "Extracting update..." and "Applying update..." as those steps begin.
  static int Run(const std::string& downloadUrl, const std::string& offeredVersion, const std::string& expectedDigest,
                 Progress progress, const AutoUpdaterSetup& setup = {});

  // A new private folder (mode 0700) for one attempt; throws std::runtime_error when it
  // cannot be made.
  static std::string TempDir();

  // Writes the fixed update script to scriptPath; false (logged) when it cannot be written.
  static bool WriteScript(const std::string& scriptPath);

  // Starts "/bin/sh scriptPath arguments..." detached, never through a shell line; false,
  // logged with the system's reason, when it cannot be started.
  static bool Launch(const std::string& scriptPath, const std::vector<std::string>& arguments);
};

// One update attempt as the notification bar starts it: AutoUpdater::Run in the program.
using UpdateRunner = std::function<int(const std::string& downloadUrl, const std::string& offeredVersion,
                                       const std::string& expectedDigest, AutoUpdater::Progress progress)>;

}  // namespace Tarnwell
