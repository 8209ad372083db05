/*
 * Tests how ThemeManager loads and saves tarnwell_theme.cfg in the current working folder. The
 * fixture makes a temporary folder and works inside it, so constructing a ThemeManager reads that
 * file, and SetBaseTheme, CycleBaseTheme, SetCustomColours and Save write it. The string constants
 * hold the exact text saved for each preset: a theme line, six cluster lines and the diff and row
 * lines, with interface lines added only under custom. The tests cover the line-parsing rules,
 * when writes happen, the lifetime of the custom set, error logging and the shared Instance.
 */
#include "presentation/theme_manager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <vector>

#include "presentation/theme_colour_hex.h"
#include "support/log_capture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::LogCapture;
using TestKit::ReadFile;
using TestKit::RunShell;
using TestKit::ScopedTempDir;
using TestKit::ScopedWorkingDirectory;
using TestKit::WriteFile;

// These are the light cluster and diff lines in the order a save writes them, shared by the light
// file and the custom file.
const std::string kClusterAndDiffLinesLight =
    "cluster0=C8FFC8\ncluster1=FFFF8C\ncluster2=FFC88C\ncluster3=FFAAAA\ncluster4=C8DCFF\ncluster5=F0C8FF\n"
    "majority=F0F0F0\nabsent=B4B4B4\nidentical=FFFFFF\nrowidentical=DCFFDC\nrowmissing=FFFFC8\n"
    "rowsizediff=FFF5B4\nrowminordiff=FFEBC8\nrowcontentdiff=FFDCDC\n";
const std::string kLightFile = "theme=light\n" + kClusterAndDiffLinesLight;
// Interface lines appear only in a custom file, written after the cluster and diff lines in this
// order.
const std::string kLightInterfaceLines =
    "winbg=F0F0F0\nwintxt=000000\npanelbg=FFFFFF\nlistbg=FFFFFF\nlisttxt=000000\nlistalt=F5F5F5\n"
    "listsel=3399FF\nlistseltxt=FFFFFF\nbtnbg=F0F0F0\nbtntxt=000000\nstatbg=F0F0F0\nstattxt=000000\n"
    "textbg=FFFFFF\ntexttxt=000000\naccent=0078D7\n";
const std::string kDarkFile =
    "theme=dark\n"
    "cluster0=285028\ncluster1=50501E\ncluster2=50321E\ncluster3=502828\ncluster4=283250\ncluster5=3C2850\n"
    "majority=2D2D2D\nabsent=3C3C3C\nidentical=252526\nrowidentical=1E461E\nrowmissing=464614\n"
    "rowsizediff=46370F\nrowminordiff=462D14\nrowcontentdiff=461919\n";
const std::string kColorblindFile =
    "theme=colorblind\n"
    "cluster0=B4DCFF\ncluster1=FFD28C\ncluster2=D2AAFF\ncluster3=8CDCD2\ncluster4=FFF096\ncluster5=FFB464\n"
    "majority=F5F5F5\nabsent=C8C8C8\nidentical=FFFFFF\nrowidentical=C8E6FF\nrowmissing=FFF096\n"
    "rowsizediff=FFDC78\nrowminordiff=FFC864\nrowcontentdiff=FFAA50\n";

// WithCrLf turns each "\n" into "\r\n", so a load test can show that CRLF files give the same
// theme and colours as LF files.
std::string WithCrLf(const std::string& text) {
  std::string converted;
  for (char c : text) converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return converted;
}

// Every test runs in a fresh working folder, where the theme file lives.
class ThemeManagerTest : public ::testing::Test {
 protected:
  // The test builds the path from dir_, while the manager is given no path and reaches the same
  // file through the working folder.
  std::string ThemeFile() const { return dir_ / "tarnwell_theme.cfg"; }
  bool ThemeFileExists() const { return std::filesystem::exists(ThemeFile()); }
  void WriteThemeFile(const std::string& text) const { WriteFile(ThemeFile(), text); }
  // FolderEntries lists the folder, so a test can show that saving leaves no extra files beside
  // the theme file.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
      names.push_back(entry.path().filename().string());
    return names;
  }

  // dir_ must be declared before workingFolder_, which is initialised from dir_.Path(). Members
  // are destroyed in reverse order, so the working folder object ends before the temporary folder
  // does.
  ScopedTempDir dir_;
  ScopedWorkingDirectory workingFolder_{dir_.Path()};
};

// With no file the manager starts Light. Choosing the theme already in force writes nothing, and
// each real change writes the whole preset file.
TEST_F(ThemeManagerTest, StartsLightWithoutAFileAndWritesOnlyWhenTheThemeChanges) {
  ThemeManager manager;
  EXPECT_EQ(manager.baseTheme, BaseTheme::Light);
  EXPECT_EQ(manager.current, MakeLightColours());
  EXPECT_FALSE(manager.hasCustom);
  EXPECT_EQ(manager.GetBaseThemeName(), "Light");
  manager.SetBaseTheme(BaseTheme::Light);
  EXPECT_FALSE(ThemeFileExists());

  manager.SetBaseTheme(BaseTheme::Dark);
  EXPECT_EQ(ReadFile(ThemeFile()), kDarkFile);
  manager.SetBaseTheme(BaseTheme::Light);
  EXPECT_EQ(ReadFile(ThemeFile()), kLightFile);
  // A single entry shows that the save left no temporary file behind.
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"tarnwell_theme.cfg"});

  // Choosing the base theme already in force neither recolours nor rewrites.
  manager.current.majority = wxColour(1, 2, 3);
  // Replacing the file with other text lets the next step detect any rewrite.
  WriteThemeFile("edited elsewhere\n");
  manager.SetBaseTheme(BaseTheme::Light);
  EXPECT_EQ(ColourToHex(manager.current.majority), "010203");
  EXPECT_EQ(ReadFile(ThemeFile()), "edited elsewhere\n");
}

// Each row is loaded twice, once with LF and once with CRLF line ends, and both loads must agree
// on the theme and on every colour. The row names state the rule: only a bare first line names a
// theme, keys and values are matched exactly with their blanks, the last line wins, and interface
// keys count only under custom.
TEST_F(ThemeManagerTest, LoadRules) {
  struct Case {
    const char* what;
    std::string content;
    BaseTheme theme;
    wxColour ThemeColours::*member;
    const char* hex;
  };
  const Case cases[] = {
      {"a bare first line", "dark\n", BaseTheme::Dark, &ThemeColours::majority, "2D2D2D"},
      {"a bare word after a key line", "majority=010203\ndark\n", BaseTheme::Light, &ThemeColours::majority,
       "010203"},
      {"comments and empty lines are not the first line", "# mine\n\n#dark\ncolorblind\n", BaseTheme::Colorblind,
       &ThemeColours::majority, "F5F5F5"},
      {"only the first line may be bare", "dark\ncolorblind\n", BaseTheme::Dark, &ThemeColours::winbg, "1E1E1E"},
      {"values are compared exactly", "theme=Dark\n", BaseTheme::Light, &ThemeColours::winbg, "F0F0F0"},
      {"blanks belong to keys and values", "theme = dark\nmajority =123456\n", BaseTheme::Light,
       &ThemeColours::majority, "F0F0F0"},
      {"the last theme line wins", "theme=dark\ntheme=colorblind\n", BaseTheme::Colorblind, &ThemeColours::listsel,
       "0072B2"},
      {"the last colour wins", "majority=111111\nmajority=222222\n", BaseTheme::Light, &ThemeColours::majority,
       "222222"},
      {"a number sign gives black", "majority=#FF0000\n", BaseTheme::Light, &ThemeColours::majority, "000000"},
      {"five characters keep the preset", "theme=dark\nmajority=12345\n", BaseTheme::Dark, &ThemeColours::majority,
       "2D2D2D"},
      {"an empty value keeps the preset", "absent=\n", BaseTheme::Light, &ThemeColours::absent, "B4B4B4"},
      {"a line splits at its first =", "rowmissing=AB=CDEF\n", BaseTheme::Light, &ThemeColours::rowmissing,
       "AB0000"},
      {"diff colours apply over every theme", "theme=colorblind\nrowcontentdiff=0a0b0c\n", BaseTheme::Colorblind,
       &ThemeColours::rowcontentdiff, "0A0B0C"},
      {"interface keys need Custom", "theme=dark\nwinbg=010203\n", BaseTheme::Dark, &ThemeColours::winbg, "1E1E1E"},
      {"interface keys under Custom", "theme=custom\nwinbg=010203\n", BaseTheme::Custom, &ThemeColours::winbg,
       "010203"},
      {"moved blocks have no key", "theme=dark\nmovedFrom=010203\n", BaseTheme::Dark, &ThemeColours::movedFrom,
       "1E50A0"},
      {"no final line feed", "theme=dark\nmajority=123456", BaseTheme::Dark, &ThemeColours::majority, "123456"},
  };
  // SCOPED_TRACE labels failures with the row's rule, since each loop step reuses the same file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteThemeFile(c.content);
    ThemeManager lineFeeds;
    EXPECT_EQ(lineFeeds.baseTheme, c.theme);
    EXPECT_EQ(ColourToHex(lineFeeds.current.*c.member), c.hex);
    // Whatever the file holds, the cluster list must stay at six entries.
    ASSERT_EQ(lineFeeds.current.clusters.size(), 6u);

    WriteThemeFile(WithCrLf(c.content));
    ThemeManager crLf;
    EXPECT_EQ(crLf.baseTheme, lineFeeds.baseTheme);
    EXPECT_EQ(crLf.current, lineFeeds.current);
  }
}

// Only the keys cluster0 to cluster5 apply. "cluster6" is past the list, "cluster05" is not
// matched, and only clusters[5] may change.
TEST_F(ThemeManagerTest, ClusterKeysBelowTheListLengthOnly) {
  WriteThemeFile("theme=dark\ncluster5=ABCDEF\ncluster6=111111\ncluster05=222222\n");
  ThemeManager manager;
  ThemeColours expected = MakeDarkColours();
  expected.clusters[5] = wxColour(0xAB, 0xCD, 0xEF);
  EXPECT_EQ(manager.current, expected);
}

// A bare "custom" line gives the light colours as both current and the custom set, with hasCustom
// true. A custom file with interface keys applies them, and the custom set equals current.
TEST_F(ThemeManagerTest, ACustomFileBecomesTheCustomSet) {
  WriteThemeFile("custom\n");
  {
    ThemeManager manager;
    EXPECT_EQ(manager.baseTheme, BaseTheme::Custom);
    EXPECT_EQ(manager.GetBaseThemeName(), "Custom");
    EXPECT_EQ(manager.current, MakeLightColours());
    EXPECT_TRUE(manager.hasCustom);
    EXPECT_EQ(manager.custom, MakeLightColours());
  }
  WriteThemeFile("theme=custom\nwinbg=010203\nmajority=0A0B0C\n");
  ThemeManager manager;
  EXPECT_EQ(ColourToHex(manager.current.winbg), "010203");
  EXPECT_EQ(ColourToHex(manager.current.majority), "0A0B0C");
  EXPECT_EQ(manager.custom, manager.current);
}

// Interface keys under a non-custom theme are ignored on load, and the next Save writes only the
// preset file, so they are lost.
TEST_F(ThemeManagerTest, InterfaceKeysOfAnotherThemeAreGoneAfterTheNextSave) {
  WriteThemeFile("theme=dark\nwinbg=010203\naccent=040506\n");
  ThemeManager manager;
  EXPECT_EQ(manager.current, MakeDarkColours());
  EXPECT_FALSE(manager.hasCustom);
  manager.Save();
  EXPECT_EQ(ReadFile(ThemeFile()), kDarkFile);
}

// Cycling goes Light to Dark to Colorblind and back to Light, and each step writes that preset's
// file.
TEST_F(ThemeManagerTest, CycleStepsThroughTheBaseThemesAndSavesEachStep) {
  ThemeManager manager;
  const std::pair<const char*, const std::string*> steps[] = {
      {"Dark", &kDarkFile}, {"Colorblind-Friendly", &kColorblindFile}, {"Light", &kLightFile}};
  for (const auto& [name, file] : steps) {
    manager.CycleBaseTheme();
    EXPECT_EQ(manager.GetBaseThemeName(), name);
    EXPECT_EQ(manager.current, MakePresetColours(manager.baseTheme));
    EXPECT_EQ(ReadFile(ThemeFile()), *file);
  }

  // Edited diff colours give way to the next preset's.
  manager.current.majority = wxColour(9, 9, 9);
  manager.CycleBaseTheme();
  EXPECT_EQ(ReadFile(ThemeFile()), kDarkFile);
}

// A custom set with only two clusters writes only two cluster lines. In the same run, Custom joins
// the cycle after Colorblind and brings the set back.
TEST_F(ThemeManagerTest, TheCustomSetReturnsInTheSameRunButNotAfterARestart) {
  ThemeColours mine = MakeDarkColours();
  mine.winbg = wxColour(0x12, 0x34, 0x56);
  mine.clusters.resize(2);
  {
    ThemeManager manager;
    manager.SetCustomColours(mine);
    EXPECT_EQ(manager.baseTheme, BaseTheme::Custom);
    EXPECT_EQ(manager.current, mine);
    std::string file = ReadFile(ThemeFile());
    // The prefix checks the order of lines: theme, then clusters, then majority.
    EXPECT_TRUE(file.starts_with("theme=custom\ncluster0=285028\ncluster1=50501E\nmajority=2D2D2D\n")) << file;
    EXPECT_NE(file.find("\nwinbg=123456\n"), std::string::npos);
    EXPECT_EQ(file.find("cluster2"), std::string::npos);

    // Setting the same set again still writes.
    WriteThemeFile("");
    manager.SetCustomColours(mine);
    EXPECT_EQ(ReadFile(ThemeFile()), file);

    manager.SetBaseTheme(BaseTheme::Dark);
    EXPECT_EQ(ReadFile(ThemeFile()), kDarkFile);
    manager.CycleBaseTheme();
    manager.CycleBaseTheme();
    EXPECT_EQ(manager.baseTheme, BaseTheme::Custom);
    EXPECT_EQ(manager.current, mine);
    manager.SetBaseTheme(BaseTheme::Dark);
  }
  // The saved file says dark and holds no custom lines, so after the restart the cycle skips
  // Custom and returns to Light after Colorblind.
  ThemeManager restarted;
  EXPECT_EQ(restarted.baseTheme, BaseTheme::Dark);
  EXPECT_FALSE(restarted.hasCustom);
  restarted.CycleBaseTheme();
  restarted.CycleBaseTheme();
  EXPECT_EQ(restarted.baseTheme, BaseTheme::Light);
  EXPECT_EQ(restarted.current, MakeLightColours());
}

// Choosing Custom with no custom set shows the light colours and writes them in full, interface
// lines included. The next start then loads that file as its custom set.
TEST_F(ThemeManagerTest, CustomWithoutACustomSetSavesTheLightColoursAsTheNextStartsSet) {
  {
    ThemeManager manager;
    manager.SetBaseTheme(BaseTheme::Custom);
    EXPECT_EQ(manager.current, MakeLightColours());
    EXPECT_FALSE(manager.hasCustom);
    EXPECT_EQ(ReadFile(ThemeFile()), "theme=custom\n" + kClusterAndDiffLinesLight + kLightInterfaceLines);
  }
  ThemeManager restarted;
  EXPECT_EQ(restarted.baseTheme, BaseTheme::Custom);
  EXPECT_TRUE(restarted.hasCustom);
  EXPECT_EQ(restarted.custom, MakeLightColours());
}

// The value 7 is stored as given but names, colours and saves as Light, and cycling from it goes
// to Light rather than Dark.
TEST_F(ThemeManagerTest, AnOutOfRangeBaseThemeIsKeptButActsAsLight) {
  ThemeManager manager;
  manager.SetBaseTheme(BaseTheme::Dark);
  manager.SetBaseTheme(static_cast<BaseTheme>(7));
  EXPECT_EQ(static_cast<int32_t>(manager.baseTheme), 7);
  EXPECT_EQ(manager.GetBaseThemeName(), "Light");
  EXPECT_EQ(manager.current, MakeLightColours());
  EXPECT_EQ(ReadFile(ThemeFile()), kLightFile);
  manager.CycleBaseTheme();
  EXPECT_EQ(manager.baseTheme, BaseTheme::Light);
}

TEST_F(ThemeManagerTest, AFileSystemErrorWhileLoadingIsLoggedAndLeavesLight) {
  LogCapture log;
  // The link points at itself, so it cannot be resolved, and the load must log an error and keep
  // Light.
  std::filesystem::create_symlink("tarnwell_theme.cfg", ThemeFile());  // a link to itself
  ThemeManager manager;
  EXPECT_EQ(manager.baseTheme, BaseTheme::Light);
  EXPECT_EQ(manager.current, MakeLightColours());
  EXPECT_TRUE(log.HasLine("ERROR", "Failed to load theme preference: ")) << log.Text();
}

// The theme path is a non-empty folder, so the save fails at its final rename. The memory keeps
// Dark, the folder's content stays, and no temporary file is left.
TEST_F(ThemeManagerTest, AFailedSaveIsLoggedAndTheMemoryKeepsTheChange) {
  LogCapture log;
  std::filesystem::create_directory(ThemeFile());
  WriteFile(dir_ / "tarnwell_theme.cfg/kept", "x");
  ThemeManager manager;
  manager.SetBaseTheme(BaseTheme::Dark);
  EXPECT_EQ(manager.baseTheme, BaseTheme::Dark);
  EXPECT_EQ(manager.current, MakeDarkColours());
  EXPECT_TRUE(log.HasLine("ERROR", "Failed to save theme preference: cannot rename ")) << log.Text();
  EXPECT_EQ(ReadFile(dir_ / "tarnwell_theme.cfg/kept"), "x");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"tarnwell_theme.cfg"});
}

TEST_F(ThemeManagerTest, AnUnreadableFileIsSkippedSilentlyAndAReadOnlyFolderKeepsTheOldFile) {
  // Permission bits do not stop root, so the test could not fail the way it needs.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads and writes regardless of permissions";
  LogCapture log;
  WriteThemeFile("dark\n");
  ::chmod(ThemeFile().c_str(), 0);
  {
    ThemeManager manager;
    EXPECT_EQ(manager.baseTheme, BaseTheme::Light);
  }
  EXPECT_EQ(log.Text(), "");

  ::chmod(ThemeFile().c_str(), 0644);
  ::chmod(dir_.Path().c_str(), 0555);
  ThemeManager manager;
  manager.SetBaseTheme(BaseTheme::Colorblind);
  ::chmod(dir_.Path().c_str(), 0755);
  EXPECT_EQ(manager.baseTheme, BaseTheme::Colorblind);
  EXPECT_TRUE(log.HasLine("ERROR", "Failed to save theme preference: ")) << log.Text();
  EXPECT_EQ(ReadFile(ThemeFile()), "dark\n");
}

// Files written by printf, as another editor would; what the manager saves after reading each
// is compared with diff.
TEST_F(ThemeManagerTest, FilesWrittenByPrintfSaveAsExpected) {
  // The text passes through printf, which turns the written escapes into real CR and LF bytes.
  struct Case {
    const char* printfText;
    std::string expected;
  };
  const Case cases[] = {
      {"theme=dark\\r\\nmajority=123456\\r\\n", "theme=dark\ncluster0=285028\ncluster1=50501E\ncluster2=50321E\n"
                                                 "cluster3=502828\ncluster4=283250\ncluster5=3C2850\nmajority=123456\n"
                                                 "absent=3C3C3C\nidentical=252526\nrowidentical=1E461E\n"
                                                 "rowmissing=464614\nrowsizediff=46370F\nrowminordiff=462D14\n"
                                                 "rowcontentdiff=461919\n"},
      {"dark\\n", kDarkFile},
      {"# kept for later\\ncolorblind\\r\\n", kColorblindFile},
      {"majority=#FF0000\\n", "theme=light\ncluster0=C8FFC8\ncluster1=FFFF8C\ncluster2=FFC88C\ncluster3=FFAAAA\n"
                               "cluster4=C8DCFF\ncluster5=F0C8FF\nmajority=000000\nabsent=B4B4B4\nidentical=FFFFFF\n"
                               "rowidentical=DCFFDC\nrowmissing=FFFFC8\nrowsizediff=FFF5B4\nrowminordiff=FFEBC8\n"
                               "rowcontentdiff=FFDCDC\n"},
      {"theme = dark\\nabsent = 010203\\n", kLightFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printfText);
    ASSERT_EQ(RunShell(std::string("printf '") + c.printfText + "' > tarnwell_theme.cfg").exitCode, 0);
    ThemeManager manager;
    manager.Save();
    WriteFile(dir_ / "expected", c.expected);
    // diff exits with 0 only when the two files are identical, and its output is shown on failure.
    TestKit::CommandOutput diff = RunShell("diff expected tarnwell_theme.cfg");
    EXPECT_EQ(diff.exitCode, 0) << diff.out;
  }
}

// Four threads and the main thread call Instance at once, and all must get the same pointer. The
// file is written before the first call because that call is the one that reads it.
TEST_F(ThemeManagerTest, InstanceIsBuiltOnceFromTheWorkingFolder) {
  WriteThemeFile("colorblind\n");
  std::vector<std::future<ThemeManager*>> calls;
  for (int i = 0; i < 4; ++i) calls.push_back(std::async(std::launch::async, [] { return ThemeManager::Instance(); }));
  ThemeManager* first = ThemeManager::Instance();
  ASSERT_NE(first, nullptr);
  for (auto& call : calls) EXPECT_EQ(call.get(), first);
  EXPECT_EQ(first->baseTheme, BaseTheme::Colorblind);
}

}  // namespace
}  // namespace Tarnwell
