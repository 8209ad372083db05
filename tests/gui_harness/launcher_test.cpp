// Opening files, folders and addresses: one argument, never an option, never a shell.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "fakes/recording_launcher.h"
#include "platform/launcher.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::RecordingLauncher;
using TestKit::ScopedTempDir;

// The working directory is the temp folder, so relative paths resolve to here + "/...".
TEST(LauncherTest, PathsReachTheOpenerAsOneAbsoluteArgument) {
  ScopedTempDir dir;
  TestKit::ScopedWorkingDirectory cwd(dir.Path());
  std::string here = dir.Path();
  RecordingLauncher launcher;
  EXPECT_TRUE(launcher.OpenFolder("/data/a b"));
  // A relative "-rf" is made absolute, so the opener can never read it as an option.
  EXPECT_TRUE(launcher.OpenFile("-rf"));
  EXPECT_TRUE(launcher.OpenFile("notes/a;b $(x).txt"));
  // An empty path is refused and adds nothing to launched.
  EXPECT_FALSE(launcher.OpenFile(""));
  EXPECT_EQ(launcher.launched, (std::vector<std::vector<std::string>>{
                                   {"xdg-open", "/data/a b"},
                                   {"xdg-open", here + "/-rf"},
                                   {"xdg-open", here + "/notes/a;b $(x).txt"}}));
}

// Only http, https (with the scheme in any case) and file addresses pass. Other schemes,
// option-like text, spaces, newlines and the empty string are refused.
TEST(LauncherTest, OnlyWebAndFileAddressesAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"https://example.org/a?b=c", true}, {"HTTP://example.org", true}, {"file:///tmp/x", true},
      {"javascript:alert(1)", false},      {"ftp://example.org", false}, {"--help", false},
      {"https://a b", false},              {"https://a\nb", false},      {"", false},
  };
  for (const auto& c : cases) {
    RecordingLauncher launcher;
    EXPECT_EQ(launcher.OpenUrl(c.url), c.opened) << c.url;
    // A refused address must launch nothing at all.
    EXPECT_EQ(launcher.launched.size(), c.opened ? 1u : 0u) << c.url;
  }
}

TEST(LauncherTest, TheDesktopLauncherStartsXdgOpenWithExactlyOneArgument) {
  ScopedTempDir dir;
  // A stand-in xdg-open first on PATH writes each argument it got on a line of its own.
  TestKit::WriteFile(dir / "bin/xdg-open",
                     "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.tmp\"\n"
                     "/bin/mv \"$0.args.tmp\" \"$0.args\"\n");
  // The script has to be executable for PATH lookup to run it.
  chmod((dir / "bin/xdg-open").c_str(), 0755);
  TestKit::ScopedEnv path("PATH", (dir / "bin").c_str());
  XdgOpenLauncher launcher;
  ASSERT_TRUE(launcher.OpenFolder("/data/a b; rm -rf x"));
  // The script writes to a temporary file and then renames it, so the file appears only when
  // complete; the test polls because the opener runs on its own.
  ASSERT_TRUE(TestKit::Eventually([&] { return access((dir / "bin/xdg-open.args").c_str(), F_OK) == 0; }, 5000));
  EXPECT_EQ(TestKit::ReadFile(dir / "bin/xdg-open.args"), "/data/a b; rm -rf x\n");
}

TEST(LauncherTest, NoOpenerOnThePathIsAFailure) {
  ScopedTempDir dir;
  TestKit::ScopedEnv path("PATH", dir.Path().c_str());
  // An empty PATH folder leaves no xdg-open to start.
  XdgOpenLauncher launcher;
  EXPECT_FALSE(launcher.OpenFile("/tmp"));
}

}  // namespace
}  // namespace Tarnwell
