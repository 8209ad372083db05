#include "sources/archive_fixtures.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <filesystem>

#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell::TestKit {
namespace {

[[maybe_unused]] ::testing::Environment* const privateUserFolders =
    ::testing::AddGlobalTestEnvironment(new PrivateUserFolders);

}  // namespace

void MakeTree(const std::string& root, const std::map<std::string, std::string>& files) {
  std::filesystem::create_directories(root);
  for (const auto& [relative, content] : files) {
    std::string path = root + "/" + relative;
    WriteFile(path, content);
    struct utimbuf times {static_cast<time_t>(kFixtureTime), static_cast<time_t>(kFixtureTime)};
    ::utime(path.c_str(), &times);
  }
}

const std::vector<ArchiveFormat>& ArchiveFormats() {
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
  command.replace(command.find("{out}"), 5, ShellQuote(out));
  RunOrFail("cd " + ShellQuote(folder) + " && " + command);
}

void RunOrFail(const std::string& commandLine) {
  CommandOutput result = RunShell(commandLine + " 2>&1");
  EXPECT_EQ(result.exitCode, 0) << commandLine << "\n" << result.out;
}

}  // namespace Tarnwell::TestKit
