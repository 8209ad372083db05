// The auto-updater against an HTTPS update host on 127.0.0.1 with a test CA: which offers are
// refused before anything is downloaded, packages that fail their digest or hold no program,
// an installation that cannot be written, a good package, and a real run of the update script
// that replaces a target in a temp folder once a stand-in for the program has exited.
#include "tools/model/auto_updater.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/update_script.h"
#include "support/log_capture.h"
#include "support/test_server.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::LogCapture;
using TestKit::ReadFile;
using TestKit::RunShell;
using TestKit::ScopedEnv;
using TestKit::ScopedTempDir;
using TestKit::ShellQuote;
using TestKit::WriteFile;

// When run, the new program writes "started" beside itself, so the test can see the script started
// it after the replacement.
constexpr char kNewProgram[] = "#!/bin/sh\necho started > \"$(dirname \"$0\")/started\"\n";
constexpr char kNewCli[] = "#!/bin/sh\necho new cli\n";

// Zips the files (relative path, content; mode 0644, as a zip made elsewhere may carry) into zipPath.
void MakeZip(const std::string& zipPath, const std::vector<std::pair<std::string, std::string>>& files) {
  ScopedTempDir staging;
  for (const auto& [path, content] : files) {
    WriteFile(staging / path, content);
    ::chmod((staging / path).c_str(), 0644);
  }
  ASSERT_EQ(RunShell("cd " + ShellQuote(staging.Path()) + " && zip -q -r " + ShellQuote(zipPath) + " .").exitCode, 0);
}

std::string Sha256sum(const std::string& path) {
  return RunShell("sha256sum " + ShellQuote(path) + " | cut -d' ' -f1 | tr -d '\\n'").out;
}

// The names in folder that begin with prefix, sorted.
std::vector<std::string> EntriesStartingWith(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class AutoUpdaterTest : public ::testing::Test {
 protected:
  // Built once per suite: the certificates, packages and server outlive every test, so tests
  // compare request counts against a value taken before.
  static void SetUpTestSuite() {
    dir_ = new ScopedTempDir;
    certificates_ = TestKit::MakeTestCertificates(dir_->Path());
    const std::string www = *dir_ / "www";
    fs::create_directories(www);
    // good.zip keeps its files in a versioned top folder; no-program.zip lacks the main program;
    // capital.zip holds it only under a capitalised name, which must not be accepted.
    MakeZip(www + "/good.zip", {{"Tarnwell-1.10.0/tarnwell", kNewProgram},
                                {"Tarnwell-1.10.0/tarnwell-cli", kNewCli},
                                {"Tarnwell-1.10.0/README", "read me\n"}});
    MakeZip(www + "/no-program.zip", {{"tarnwell-cli", kNewCli}, {"README", "read me\n"}});
    MakeZip(www + "/capital.zip", {{"Tarnwell", kNewProgram}});
    goodDigest_ = Sha256sum(www + "/good.zip");
    // The good package with one byte changed: the offer's digest no longer fits.
    std::string tampered = ReadFile(www + "/good.zip");
    // XOR with 0x20 flips one bit of the middle byte, changing the digest while keeping the size.
    tampered[tampered.size() / 2] ^= 0x20;
    WriteFile(www + "/tampered.zip", tampered);
    // The server is given its port file, the folder to serve, a file where it appends one line per
    // request, and the certificate and key; the constructor waits until the port is written.
    server_ = new TestKit::ScopedServerProcess(
        {"/usr/bin/python3", TARNWELL_SOURCE_DIR "/tests/tools/update_server.py", *dir_ / "port", www,
         *dir_ / "requests", certificates_.certFile, certificates_.keyFile},
        *dir_ / "port");
  }
  static void TearDownTestSuite() {
    // The server is stopped before the folder it serves is removed.
    delete server_;
    delete dir_;
  }

  static std::string Url(const std::string& file) {
    return "https://127.0.0.1:" + std::to_string(server_->Port()) + "/" + file;
  }
  // Counts the lines the server has appended, one per request.
  static size_t Requests() { return TestKit::Lines(ReadFile(*dir_ / "requests")).size(); }
  static std::string Digest(const std::string& file) { return Sha256sum(*dir_ / ("www/" + file)); }

  // Runs the updater over an installation in install, recording the script it would start.
  int Run(const std::string& url, const std::string& version, const std::string& digest,
          std::vector<std::string>* progress = nullptr) {
    // The installation is the test's own temp folder, and processId is the value the script
    // receives first, as the recorded arguments show.
    AutoUpdaterSetup setup;
    setup.runningExecutable = install / "tarnwell";
    setup.processId = 4242;
    // Instead of starting anything, the launch seam records the script followed by its arguments
    // in one list and reports launchSucceeds.
    setup.launch = [this](const std::string& script, const std::vector<std::string>& arguments) {
      launched.push_back(script);
      launched.insert(launched.end(), arguments.begin(), arguments.end());
      return launchSucceeds;
    };
    return AutoUpdater::Run(
        url, version, digest, [progress](const std::string& text) { if (progress) progress->push_back(text); }, setup);
  }
  std::vector<std::string> UpdateFolders() const { return EntriesStartingWith(temp.Path(), "twl_update_"); }

  static ScopedTempDir* dir_;
  static TestKit::TestCertificates certificates_;
  static TestKit::ScopedServerProcess* server_;
  static std::string goodDigest_;

  // Built in order: the CA bundle makes the updater accept the local server, and TMPDIR points at
  // temp so update folders can be found and checked for cleanup.
  ScopedEnv caBundle{"TARNWELL_CA_BUNDLE", certificates_.caFile.c_str()};
  ScopedTempDir temp;
  ScopedEnv tmpdir{"TMPDIR", temp.Path().c_str()};
  ScopedTempDir install;
  std::vector<std::string> launched;
  bool launchSucceeds = true;
};
ScopedTempDir* AutoUpdaterTest::dir_ = nullptr;
TestKit::TestCertificates AutoUpdaterTest::certificates_;
TestKit::ScopedServerProcess* AutoUpdaterTest::server_ = nullptr;
std::string AutoUpdaterTest::goodDigest_;

TEST_F(AutoUpdaterTest, RefusedOffersDownloadNothing) {
  // Versions equal to, lower than or missing against the running 1.9.3 are refused quietly; 1.10.0
  // passes the version check, so versions compare by number rather than as text. Addresses without
  // https are refused with a log line.
  const struct {
    std::string url;
    std::string version;
    int code;
    const char* logLine;  // empty: nothing logged
  } cases[] = {
      {Url("good.zip"), "1.9.3", kUpdateNotNewer, ""},
      {Url("good.zip"), "", kUpdateNotNewer, ""},
      {Url("good.zip"), "1.9.2", kUpdateNotNewer, ""},
      {"http://127.0.0.1:" + std::to_string(server_->Port()) + "/good.zip", "1.10.0", kUpdateDownloadFailed,
       "AutoUpdater: Update download address must use https"},
      {"127.0.0.1/good.zip", "1.10.0", kUpdateDownloadFailed, "AutoUpdater: Update download address must use https"},
  };
  const size_t before = Requests();
  for (const auto& c : cases) {
    LogCapture log;
    std::vector<std::string> progress;
    EXPECT_EQ(Run(c.url, c.version, goodDigest_, &progress), c.code) << c.url << " " << c.version;
    EXPECT_TRUE(progress.empty()) << c.version;
    // *c.logLine tests for a non-empty expected line; refused versions must log nothing at all.
    if (*c.logLine) EXPECT_TRUE(log.HasLine("ERROR", c.logLine)) << log.Text();
    else EXPECT_EQ(log.Text(), "");
  }
  EXPECT_EQ(Requests(), before);
  EXPECT_TRUE(UpdateFolders().empty());
  EXPECT_TRUE(launched.empty());
}

TEST_F(AutoUpdaterTest, PackagesThatFailLeaveNothingBehind) {
  // Each case downloads once: digest and download failures stop after the first progress step,
  // package failures after the second, extraction.
  const struct {
    const char* file;
    std::string digest;
    int code;
    const char* logLine;
    size_t progressSteps;
  } cases[] = {
      {"tampered.zip", goodDigest_, kUpdateDownloadFailed, "AutoUpdater: Update package digest does not match", 1},
      {"good.zip", "", kUpdateDownloadFailed, "AutoUpdater: Update package digest does not match", 1},
      {"good.zip", std::string(64, '0'), kUpdateDownloadFailed, "AutoUpdater: Update package digest does not match", 1},
      {"missing.zip", goodDigest_, kUpdateDownloadFailed, "AutoUpdater: Failed to download update zip", 1},
      {"no-program.zip", Digest("no-program.zip"), kUpdatePackageFailed,
       "AutoUpdater: Could not find tarnwell in extracted update", 2},
      {"capital.zip", Digest("capital.zip"), kUpdatePackageFailed,
       "AutoUpdater: Could not find tarnwell in extracted update", 2},
  };
  for (const auto& c : cases) {
    LogCapture log;
    std::vector<std::string> progress;
    const size_t before = Requests();
    EXPECT_EQ(Run(Url(c.file), "1.10.0", c.digest, &progress), c.code) << c.file;
    EXPECT_EQ(Requests(), before + 1) << c.file;
    EXPECT_TRUE(log.HasLine("ERROR", c.logLine)) << c.file << "\n" << log.Text();
    EXPECT_EQ(progress.size(), c.progressSteps) << c.file;
    // The attempt's folder, package and anything extracted from it are gone; no script ran.
    EXPECT_TRUE(UpdateFolders().empty()) << c.file;
    EXPECT_TRUE(launched.empty()) << c.file;
  }
}

TEST_F(AutoUpdaterTest, AnInstallationThatCannotBeWrittenIsNeverUpdated) {
  // Owner read and execute only, so the folder can be listed but not written.
  fs::permissions(install.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  const auto attempt = [this] { return Run(Url("good.zip"), "1.10.0", goodDigest_); };
  // Root ignores folder permissions, so a child drops to an unprivileged group, then user, since
  // setgid needs root, and reports the updater's code as its exit status.
  if (::geteuid() != 0) {
    LogCapture log;
    EXPECT_EQ(attempt(), kUpdateScriptFailed);
    EXPECT_TRUE(log.HasLine("ERROR", "AutoUpdater: executable folder is not writable")) << log.Text();
  } else {
    // Root may write any folder: the attempt runs as an ordinary user in a child process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
      ::_exit(attempt());
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kUpdateScriptFailed);
  }
  EXPECT_TRUE(UpdateFolders().empty());
  EXPECT_TRUE(launched.empty());
  // Write permission is restored so the temp folder can be removed.
  fs::permissions(install.Path(), fs::perms::owner_all);
}

TEST_F(AutoUpdaterTest, AScriptThatCannotStartFailsWithItsCode) {
  launchSucceeds = false;
  LogCapture log;
  EXPECT_EQ(Run(Url("good.zip"), "1.10.0", goodDigest_), kUpdateScriptFailed);
  EXPECT_TRUE(log.HasLine("ERROR", "AutoUpdater: Failed to launch updater script")) << log.Text();
  // Seven entries: the script and its six arguments, in the order shown in the good-package test.
  EXPECT_EQ(launched.size(), 7u);
  EXPECT_TRUE(UpdateFolders().empty());
}

// A stand-in for the running program: a child that lives for a second and is reaped at once.
class RunningProgram {
 public:
  RunningProgram() {
    char sleep[] = "/bin/sleep";
    char second[] = "1";
    char* argv[] = {sleep, second, nullptr};
    if (posix_spawn(&pid_, sleep, nullptr, nullptr, argv, nullptr) != 0) pid_ = -1;
    // The reaper waits on the child at once, so the process is gone as soon as sleep ends instead
    // of staying unreaped until the test finishes.
    reaper_ = std::thread([pid = pid_] { if (pid > 0) ::waitpid(pid, nullptr, 0); });
  }
  ~RunningProgram() { reaper_.join(); }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::thread reaper_;
};

TEST_F(AutoUpdaterTest, AGoodPackageStartsAScriptThatReplacesTheProgram) {
  WriteFile(install / "tarnwell", "old program");
  WriteFile(install / "tarnwell-cli", "old cli");
  struct stat old {};
  ASSERT_EQ(::stat((install / "tarnwell").c_str(), &old), 0);

  std::vector<std::string> progress;
  // The digest is offered in upper case and still accepted, so the comparison ignores case.
  std::string upperDigest = goodDigest_;
  for (char& c : upperDigest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  ASSERT_EQ(Run(Url("good.zip"), "1.10.0", upperDigest, &progress), kUpdateStarted);
  EXPECT_EQ(progress, (std::vector<std::string>{"Downloading update...", "Extracting update...", "Applying update..."}));

  // "/bin/sh" comes first in the real start; the seam is given the script and its arguments.
  ASSERT_EQ(UpdateFolders().size(), 1u);
  const std::string folder = temp / UpdateFolders()[0];
  struct stat folderStatus {};
  ASSERT_EQ(::stat(folder.c_str(), &folderStatus), 0);
  // The update folder is readable and writable by its owner only.
  EXPECT_EQ(folderStatus.st_mode & 0777, 0700u);
  const std::string newProgram = folder + "/extracted/Tarnwell-1.10.0/tarnwell";
  // After the script come the pid, the new program and its target, the new command-line tool and
  // its target, and the folder to remove when done.
  EXPECT_EQ(launched, (std::vector<std::string>{folder + "/update.sh", "4242", newProgram, install / "tarnwell",
                                                folder + "/extracted/Tarnwell-1.10.0/tarnwell-cli",
                                                install / "tarnwell-cli", folder}));
  // The written script is exactly the built-in text, and sh -n confirms it parses.
  EXPECT_EQ(ReadFile(folder + "/update.sh"), std::string(UpdateScriptText()));
  EXPECT_EQ(RunShell("sh -n " + ShellQuote(folder + "/update.sh") + " && echo ok").out, "ok\n");

  // The script waits for the program to end, then puts the new files in place.
  RunningProgram running;
  ASSERT_GT(running.Pid(), 0);
  // The recorded pid is replaced by a live child's, so the script really waits about a second
  // before replacing anything.
  launched[1] = std::to_string(running.Pid());
  std::string command = "/bin/sh";
  for (const std::string& argument : launched) command += " " + ShellQuote(argument);
  const auto start = std::chrono::steady_clock::now();
  const TestKit::CommandOutput output = RunShell(command);
  // At least 900 ms shows the script waited for the one-second child.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
  EXPECT_EQ(output.exitCode, 0) << output.out;
  EXPECT_NE(output.out.find("Update applied successfully!"), std::string::npos) << output.out;

  EXPECT_EQ(ReadFile(install / "tarnwell"), kNewProgram);
  EXPECT_EQ(ReadFile(install / "tarnwell-cli"), kNewCli);
  struct stat replaced {};
  ASSERT_EQ(::stat((install / "tarnwell").c_str(), &replaced), 0);
  // 0755 even though the zip stored 0644, so the script sets the mode itself.
  EXPECT_EQ(replaced.st_mode & 07777, 0755u);
  EXPECT_NE(replaced.st_ino, old.st_ino);  // renamed over, never rewritten in place
  // The updated program was started, and the update folder is gone.
  EXPECT_TRUE(TestKit::Eventually([&] { return ReadFile(install / "started") == "started\n"; }));
  EXPECT_FALSE(fs::exists(folder));
  // Only the two replaced files and the marker remain; nothing else is left beside them.
  EXPECT_EQ(EntriesStartingWith(install.Path(), ""), (std::vector<std::string>{"started", "tarnwell", "tarnwell-cli"}));
}

TEST_F(AutoUpdaterTest, AScriptThatCannotReplaceGivesUpAfterTenTries) {
  ScopedTempDir update;
  WriteFile(update / "new/tarnwell", kNewProgram);
  // WriteScript reports true once the script file is written.
  ASSERT_TRUE(AutoUpdater::WriteScript(update / "update.sh"));
  // The target's folder does not exist, so every copy fails; the program has long ended.
  const UpdateScriptArguments arguments =
      MakeUpdateScriptArguments(999999999, update / "new/tarnwell", install / "gone/tarnwell", update.Path());
  std::string command = "/bin/sh " + ShellQuote(update / "update.sh");
  for (const std::string& argument : arguments.AsList()) command += " " + ShellQuote(argument);
  // stderr is dropped and only stdout is checked; exit code 1 follows the failed tries.
  const TestKit::CommandOutput output = RunShell(command + " 2>/dev/null");
  EXPECT_EQ(output.exitCode, 1);
  EXPECT_NE(output.out.find("Update failed - could not replace executable.\nPlease close Tarnwell and try again.\n"),
            std::string::npos)
      << output.out;
  EXPECT_TRUE(fs::exists(update / "update.sh"));  // nothing was removed
}

TEST_F(AutoUpdaterTest, LaunchStartsTheScriptWithItsArgumentsAsTheyAre) {
  ScopedTempDir folder;
  // The script writes each argument followed by | into the file named by its first argument.
  WriteFile(folder / "s.sh", "printf '%s|' \"$@\" > \"$1\"\n");
  // The marker's name contains shell syntax; passed unchanged it names a file literally, and no
  // "injected" file may appear.
  const std::string marker = folder / "out; touch injected";
  ASSERT_TRUE(AutoUpdater::Launch(folder / "s.sh", {marker, "two words", "$(id)"}));
  EXPECT_TRUE(TestKit::Eventually([&] { return ReadFile(marker) == marker + "|two words|$(id)|"; }));
  EXPECT_FALSE(fs::exists(folder / "injected"));
}

}  // namespace
}  // namespace Tarnwell
