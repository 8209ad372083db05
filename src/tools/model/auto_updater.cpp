/*
 * Downloads, verifies and hands off a program update. Run first checks that the offered version is
 * newer, that the address uses https and that the running executable's folder is writable. It then
 * downloads the package into a private temporary folder, compares its SHA-256 with the expected
 * digest, extracts it and finds the new program. Finally it starts a detached shell script,
 * passing the process id to wait for. Each step's failure returns its own code, and the failure
 * variable maps any exception to the code of the step under way. AttemptFolder removes the
 * temporary folder on any return after it is made, except once the script was launched.
 */
#include "tools/model/auto_updater.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "core/http_client.h"
#include "core/logger.h"
#include "core/program_version.h"
#include "platform/ascii_text.h"
#include "platform/atomic_file.h"
#include "platform/detached_process.h"
#include "platform/executable_path.h"
#include "platform/sha256.h"
#include "platform/temp_folder.h"
#include "platform/update_script.h"
#include "sources/archive_reader.h"
#include "tools/model/version_order.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;

// FindProgram looks at most 32 levels below the folder: an entry at depth 31, which is 32 levels
// down, is not descended into.
constexpr int kMaxPackageDepth = 32;

void LogError(const std::string& message) { Logger::Instance().Error("AutoUpdater: " + message); }

// Removes an attempt's folder unless the attempt handed it to the update script.
class AttemptFolder {
 public:
  explicit AttemptFolder(std::string path) : path_(std::move(path)) {}
  ~AttemptFolder() {
    if (!handedOver_) RemoveTree(path_);
  }
  AttemptFolder(const AttemptFolder&) = delete;
  AttemptFolder& operator=(const AttemptFolder&) = delete;

  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  const std::string& Path() const { return path_; }
  void HandOver() { handedOver_ = true; }

 private:
  std::string path_;
  bool handedOver_ = false;
};

// An empty digest on either side never matches; case is ignored, so upper- and lower-case hex
// agree.
bool DigestMatches(const std::string& actual, const std::string& expected) {
  return !actual.empty() && !expected.empty() && EqualsIgnoringAsciiCase(actual, expected);
}

// The first (by path) regular file named exactly "tarnwell" below folder; empty when none.
std::string FindProgram(const std::string& folder) {
  std::string found;
  std::error_code ec;
  // The error_code overloads do not throw. An error in opening or advancing ends the loop with
  // whatever was found so far, and folders denied by permission are skipped.
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (it.depth() + 1 >= kMaxPackageDepth) it.disable_recursion_pending();
    std::error_code statusError;
    // symlink_status makes a link with the program's name fail the regular-file test. A status
    // error gives a non-regular status, so that entry is skipped too.
    if (it->path().filename() != kUpdateProgramName || !fs::is_regular_file(it->symlink_status(statusError))) continue;
    // The lexicographically smallest path wins whatever the iteration order; a match under "a"
    // beats one under "b".
    if (found.empty() || it->path().string() < found) found = it->path().string();
  }
  return found;
}

void Report(const AutoUpdater::Progress& progress, const std::string& text) {
  if (progress) progress(text);
}

}  // namespace

int AutoUpdater::Run(const std::string& downloadUrl, const std::string& offeredVersion,
                     const std::string& expectedDigest, Progress progress, const AutoUpdaterSetup& setup) {
  const Progress report = std::move(progress);  // released when Run returns
  int failure = kUpdateDownloadFailed;          // the code of the step under way
  try {
    const std::string ownVersion = setup.programVersion.empty() ? std::string(kProgramVersion) : setup.programVersion;
    // Nothing is written to disk before this check and the next two.
    if (!IsNewerVersion(offeredVersion, ownVersion)) return kUpdateNotNewer;
    if (!StartsWithIgnoringAsciiCase(downloadUrl, "https://")) {
      LogError("Update download address must use https");
      return kUpdateDownloadFailed;
    }
    const std::string target = setup.runningExecutable.empty() ? ExecutablePath() : setup.runningExecutable;
    // The executable's folder is checked with access and W_OK before any download.
    if (target.empty() || ::access(fs::path(target).parent_path().c_str(), W_OK) != 0) {
      LogError("executable folder is not writable");
      return kUpdateScriptFailed;
    }

    // TempDir throws when no folder can be made, and failure is still kUpdateDownloadFailed at
    // that point.
    AttemptFolder folder(TempDir());
    Report(report, "Downloading update...");
    const std::string package = folder / "update.zip";
    if (!HttpClient().DownloadToFile(downloadUrl, package)) {
      LogError("Failed to download update zip");
      return kUpdateDownloadFailed;
    }
    if (!DigestMatches(Sha256OfFile(package), expectedDigest)) {
      LogError("Update package digest does not match the offered digest");
      return kUpdateDownloadFailed;  // the folder, package included, goes with the attempt
    }

    failure = kUpdatePackageFailed;
    Report(report, "Extracting update...");
    const std::string extracted = folder / "extracted";
    // A failed mkdir throws, and the catch below then returns kUpdatePackageFailed, set at the
    // start of this step.
    if (::mkdir(extracted.c_str(), 0700) != 0)
      throw std::runtime_error("Failed to create " + extracted + ": " + std::strerror(errno));
    ArchiveReader reader;
    if (!reader.Open(package, "")) {
      LogError("Failed to open update zip");
      return kUpdatePackageFailed;
    }
    if (!reader.ExtractAll(extracted)) {
      LogError("Failed to extract update zip");
      return kUpdatePackageFailed;
    }
    reader.Close();
    const std::string newProgram = FindProgram(extracted);
    if (newProgram.empty()) {
      LogError("Could not find " + std::string(kUpdateProgramName) + " in extracted update");
      return kUpdatePackageFailed;
    }

    failure = kUpdateScriptFailed;
    Report(report, "Applying update...");
    const std::string script = folder / std::string(kUpdateScriptName);
    if (!WriteScript(script)) {
      LogError("Failed to write updater script");
      return kUpdateScriptFailed;
    }
    // A processId of 0 in setup means this process.
    const pid_t waitFor = setup.processId != 0 ? setup.processId : ::getpid();
    const std::vector<std::string> arguments =
        MakeUpdateScriptArguments(waitFor, newProgram, target, folder.Path()).AsList();
    // setup.launch, when set, replaces Launch, so the script can be started another way.
    if (!(setup.launch ? setup.launch(script, arguments) : Launch(script, arguments))) {
      LogError("Failed to launch updater script");
      return kUpdateScriptFailed;
    }
    folder.HandOver();  // the script removes it when it is done
    return kUpdateStarted;
  } catch (const std::exception& error) {
    LogError(error.what());
  } catch (...) {
    LogError("Unexpected error");
  }
  return failure;
}

// Throws with the errno text when MakePrivateTempFolder returns an empty path; Run's catch turns
// that into its failure code.
std::string AutoUpdater::TempDir() {
  std::string folder = MakePrivateTempFolder("twl_update_");
  if (folder.empty()) throw std::runtime_error(std::string("Failed to create the update folder: ") + std::strerror(errno));
  return folder;
}

bool AutoUpdater::WriteScript(const std::string& scriptPath) {
  std::string error;
  // Mode 0600 suffices for Launch, which runs the script through /bin/sh rather than executing it.
  if (WriteFileAtomically(scriptPath, UpdateScriptText(), &error, 0600)) return true;
  LogError("Cannot write " + scriptPath + ": " + error);
  return false;
}

bool AutoUpdater::Launch(const std::string& scriptPath, const std::vector<std::string>& arguments) {
  // The command is /bin/sh, then the script, then the script's arguments in order.
  std::vector<std::string> command{"/bin/sh", scriptPath};
  command.insert(command.end(), arguments.begin(), arguments.end());
  int error = 0;
  if (StartDetachedProcess(command, &error)) return true;
  LogError(std::string("Failed to start update script: ") + std::strerror(error));
  return false;
}

}  // namespace Tarnwell
