/*
 * Shared helpers for the archive tests. They make fixture trees with fixed file times, pack
 * folders with real archive tools from a table of shell commands, write hand-made tar members with
 * Python's tarfile, and build archive sources. Linking them also registers the PrivateUserFolders
 * test environment.
 */
#include "sources/archive_fixtures.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <filesystem>

#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell::TestKit {
namespace {

// gtest takes ownership of the environment; registering during static initialization sets it up
// before any test runs.
[[maybe_unused]] ::testing::Environment* const privateUserFolders =
    ::testing::AddGlobalTestEnvironment(new PrivateUserFolders);

}  // namespace

void MakeTree(const std::string& root, const std::map<std::string, std::string>& files) {
  std::filesystem::create_directories(root);
  for (const auto& [relative, content] : files) {
    std::string path = root + "/" + relative;
    WriteFile(path, content);
    // Access and modification times both become kFixtureTime; a utime failure goes unnoticed.
    struct utimbuf times {static_cast<time_t>(kFixtureTime), static_cast<time_t>(kFixtureTime)};
    ::utime(path.c_str(), &times);
  }
}

const std::vector<ArchiveFormat>& ArchiveFormats() {
  // Built once; tests rely on front() being zip and index 2 being tar.gz.
  static const std::vector<ArchiveFormat> formats = {
      {"zip", "zip -qr {out} *"},
      {"7z", "7z a -bd -bso0 {out} *"},
      {"tar.gz", "tar -czf {out} *"},
      {"tar.xz", "tar -cJf {out} *"},
      {"tar.zst", "tar --zstd -cf {out} *"},
      {"tar", "bsdtar --format pax -cf {out} *"},
      {"tar.bz2", "bsdtar -cjf {out} *"},
  };
  return formats;
}

void PackFolder(const ArchiveFormat& format, const std::string& folder, const std::string& out) {
  std::string command = format.command;
  // Replaces the first {out}, five characters long, with the quoted archive path.
  command.replace(command.find("{out}"), 5, ShellQuote(out));
  // Inside the folder, * expands to its top-level names, so entry paths are relative to it; names
  // starting with a dot are not matched.
  RunOrFail("cd " + ShellQuote(folder) + " && " + command);
}

void RunOrFail(const std::string& commandLine) {
  CommandOutput result = RunShell(commandLine + " 2>&1");
  // A failed command is recorded with its output, but EXPECT lets the test continue.
  EXPECT_EQ(result.exitCode, 0) << commandLine << "\n" << result.out;
}

void MakeRawTar(const std::string& out, const std::string& members) {
  std::string script =
      "import io, tarfile, sys\n"
      "def f(name, data=b'', mode=0o644, uid=0):\n"
      "    t = tarfile.TarInfo(name); t.size = len(data); t.mode = mode; t.uid = uid; return (t, io.BytesIO(data))\n"
      "def link(name, target, kind):\n"
      "    t = tarfile.TarInfo(name); t.type = kind; t.linkname = target; return (t, None)\n"
      "def node(name, kind):\n"
      "    t = tarfile.TarInfo(name); t.type = kind; t.mode = 0o666; t.devmajor = 1; t.devminor = 3; return (t, None)\n"
      "with tarfile.open(sys.argv[1], 'w', format=tarfile.PAX_FORMAT) as tar:\n"
      "    for t, data in [" + members + "]:\n"
      "        tar.addfile(t, data)\n";
  // members is spliced into the script text, and the archive path arrives as sys.argv[1].
  RunOrFail("/usr/bin/python3 -c " + ShellQuote(script) + " " + ShellQuote(out));
}

SourceLocation ArchiveSource(const std::string& path, const std::string& password) {
  SourceLocation source(path);
  source.type = ARCHIVE_FILE;
  source.archivePassword = password;
  return source;
}

}  // namespace Tarnwell::TestKit
