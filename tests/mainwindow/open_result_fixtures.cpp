/*
 * Builds fixture files by running shell tools, and lists a folder's entries by prefix. A short
 * PostScript program is written and turned into a two-page PDF with ps2pdf. A folder's contents
 * are packed into a tar with bsdtar. A failed command fails the calling test through ASSERT_EQ,
 * which only returns from the helper, so the caller goes on unless it checks for fatal failures.
 */
#include "mainwindow/open_result_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_support.h"

namespace Tarnwell::TestKit {

void MakeTwoPagePdf(const std::string& path, const std::string& firstLine) {
  const std::string postScript = path + ".ps";
  WriteFile(postScript, "%!PS\n/Helvetica findfont 14 scalefont setfont\n72 720 moveto (" + firstLine +
                            ") show\nshowpage\n72 720 moveto (The second page.) show\nshowpage\n");
  CommandOutput run = RunShell("ps2pdf " + ShellQuote(postScript) + " " + ShellQuote(path));
  ASSERT_EQ(run.exitCode, 0) << run.out;
  // The PostScript file is removed only after ps2pdf succeeds. On failure the ASSERT returns first
  // and leaves it in place.
  std::filesystem::remove(postScript);
}

void MakeArchiveOf(const std::string& folder, const std::string& archivePath) {
  // Running bsdtar from inside the folder with the shell glob `*` stores entries relative to that
  // folder, such as docs/x.txt. The glob skips names starting with a dot.
  CommandOutput run = RunShell("cd " + ShellQuote(folder) + " && bsdtar -cf " + ShellQuote(archivePath) + " *");
  ASSERT_EQ(run.exitCode, 0) << run.out;
}

std::vector<std::string> EntriesStartingWith(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> names;
  // directory_iterator order is unspecified, so the names come back unsorted. An empty prefix
  // matches every entry.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix)) names.push_back(name);
  }
  return names;
}

}  // namespace Tarnwell::TestKit
