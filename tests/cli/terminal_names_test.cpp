// Names from outside (archive entries, remote listings) reach the terminal with their control
// bytes shown as \xNN, so a crafted name can neither rewrite the screen nor fake a line.
#include <gtest/gtest.h>

#include "cli/cli_test_support.h"
#include "cli/terminal_text.h"
#include "sources/archive_fixtures.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

TEST(TerminalNamesTest, ControlBytesAreShownAsHex) {
  struct Case {
    std::string name;
    std::string shown;
  };
  const Case cases[] = {
      {"plain/name.txt", "plain/name.txt"},
      {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC.txt", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC.txt"},  // UTF-8 stays
      {"esc\x1b[2Jx", "esc\\x1b[2Jx"},
      {"a\nb\rc\td", "a\\x0ab\\x0dc\\x09d"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"del\x7f", "del\\x7f"},
      {"c1\xC2\x9b"
       "31m",
       "c1\\xc2\\x9b31m"},                   // U+009B, the one-byte CSI
      {"latin\xE9\x9b", "latin\\xe9\\x9b"},  // not UTF-8: each byte
      {"back\\slash", "back\\slash"},
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalName(c.name), c.shown) << c.shown;
}

TEST(TerminalNamesTest, ConsoleCommandsPrintArchiveNamesEscaped) {
  TestKit::CliSandbox sandbox;
  TestKit::MakeRawTar(sandbox / "crafted.tar",
                      "f('esc\\x1b[2J\\x1b]0;owned\\x07.txt', b'a'), f('lf\\nFAKE  [Identical].txt', b'b'), "
                      "f('plain.txt', b'c')");
  TestKit::WriteFile(sandbox / "folder/plain.txt", "c");
  const std::string escName = "esc\x1b[2J\x1b]0;owned\x07.txt";
  const TestKit::CliRun run =
      TestKit::RunCli({}, "compare archive:crafted.tar folder\nresults\nsearch txt\nnavigate next-diff\nstatus\ndiff " +
                              escName + "\nexit\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find('\x07'), std::string::npos);
  const std::string shownEsc = "esc\\x1b[2J\\x1b]0;owned\\x07.txt";
  const std::string shownLf = "lf\\x0aFAKE  [Identical].txt";
  EXPECT_EQ(TestKit::CountOf(run.out, shownLf), 4u) << run.out;   // results, search, navigate and status
  EXPECT_EQ(TestKit::CountOf(run.out, shownEsc), 3u) << run.out;  // results, search and the diff header
  EXPECT_NE(run.out.find("--- diff: " + shownEsc + " ---"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("\nFAKE"), std::string::npos) << run.out;  // no name starts a line of its own
}

}  // namespace
}  // namespace Tarnwell
