// The files Compare Specific Files collects: at most eight, each file once.
#include "mainwindow/model/specific_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::WriteFile;

class SpecificFilesTest : public ::testing::Test {
 protected:
  std::string File(const std::string& name) {
    WriteFile(dir / name, name);
    return dir / name;
  }
  TestKit::ScopedTempDir dir;
};

TEST_F(SpecificFilesTest, TenPicksKeepTheFirstEightAndLaterPicksAddNothing) {
  std::vector<std::string> picked;
  for (int i = 0; i < 10; ++i) picked.push_back(File("f" + std::to_string(i)));
  std::vector<std::string> files;
  AddPickedFiles(files, picked);
  EXPECT_EQ(files, std::vector<std::string>(picked.begin(), picked.begin() + 8));
  AddPickedFiles(files, {File("later")});
  EXPECT_EQ(files.size(), 8u);
}

TEST_F(SpecificFilesTest, ASecondPathToAListedFileIsSkipped) {
  const std::string data = File("data.txt");
  const std::string upper = File("DATA.txt");
  std::filesystem::create_hard_link(data, dir / "hard-link");
  std::filesystem::create_symlink(data, dir / "sym-link");
  const std::string gone = dir / "gone.txt";  // no such file: only its own bytes match it
  std::vector<std::string> files;
  AddPickedFiles(files, {data, data, dir / "hard-link", dir / "sym-link", dir / "./data.txt", upper, gone, gone,
                         dir / "./gone.txt"});
  // Letter case makes two files on Linux; a path that names no file matches only itself.
  EXPECT_EQ(files, (std::vector<std::string>{data, upper, gone, dir / "./gone.txt"}));
  const std::string colon = File("report:v2.txt");  // a colon is part of the name
  AddPickedFiles(files, {colon, dir / "report"});
  EXPECT_EQ(files.back(), dir / "report");
  EXPECT_EQ(files.size(), 6u);
}

TEST(SpecificFileRowsTest, RemovingRowsKeepsTheOthersInOrder) {
  const struct {
    std::vector<size_t> selected;
    std::vector<std::string> left;
  } cases[] = {
      {{0, 2}, {"b", "d"}},       {{3, 1}, {"a", "c"}}, {{1, 1, 9}, {"a", "c", "d"}},
      {{}, {"a", "b", "c", "d"}}, {{0, 1, 2, 3}, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> files = {"a", "b", "c", "d"};
    RemoveFileRows(files, c.selected);
    EXPECT_EQ(files, c.left) << ::testing::PrintToString(c.selected);
  }
}

TEST(SpecificFileRowsTest, FewerThanTwoFilesAreRefused) {
  const BoxText box = TooFewSpecificFilesBox();
  EXPECT_EQ(box.message, "Select at least 2 files.");
  EXPECT_EQ(box.caption, "Compare Files");
  EXPECT_EQ(box.icon, BoxIcon::Warning);
}

}  // namespace
}  // namespace Tarnwell
