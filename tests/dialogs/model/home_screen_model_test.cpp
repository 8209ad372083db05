// The home screen's session list, search, detail, pin rewrite and fixed tables, over real
// session files in the test's own folder.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "dialogs/home_sessions_fixture.h"
#include "dialogs/model/home_screen_model.h"
#include "dialogs/model/home_session_detail.h"
#include "dialogs/model/home_session_tree.h"
#include "engine/session_manager.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using HomeFixture::ChangedFiles;
using HomeFixture::Fingerprints;

// This collects each item's shown text in list order, so a whole listing can be compared in one
// assertion.
std::vector<std::string> Texts(const std::vector<HomeSessionItem>& items) {
  std::vector<std::string> texts;
  for (const HomeSessionItem& item : items) texts.push_back(item.text);
  return texts;
}

// Members are built in declaration order. The temporary folder exists first, the sessions path is
// built from it, and the manager is then built over that path. SetUp writes the fixture's session
// files afterwards.
class HomeSessionsTest : public ::testing::Test {
 protected:
  void SetUp() override { HomeFixture::WriteHomeSessions(folder); }

  TestKit::ScopedTempDir dir;
  std::string folder = dir / "sessions";
  SessionManager manager{folder};
};

// Two pinned sessions lead, newest first, followed by the newest unpinned ones. "PINNED notes"
// only has the word in its name, so it sorts as a plain session. Twenty of the 26 files are shown.
const std::vector<std::string> kListedTexts = {
    "Project 20  [pinned]", "Project 10  [pinned]", "Project 25", "Project 24", "Project 23",
    "Project 22",           "PINNED notes",         "Project 19", "Project 18", "Project 17",
    "Project 16",           "Project 15",           "Project 14", "Project 13", "Project 12",
    "Project 11",           "Project 09",           "Project 08", "Project 07", "Project 06"};

TEST_F(HomeSessionsTest, ListsTheTwentyNewestPinnedFirstWithoutWritingAnything) {
  // Fingerprints taken before and after the listing prove that listing changes no file.
  const auto before = Fingerprints(folder);
  ASSERT_EQ(before.size(), 26u);
  const std::vector<HomeSessionItem> items = ListHomeSessions(manager);
  EXPECT_EQ(Texts(items), kListedTexts);
  EXPECT_EQ(items[0].name, "Project 20");
  EXPECT_TRUE(items[0].pinned);
  EXPECT_EQ(items[11].name, "Project 15");  // not JSON: listed plain among the others
  EXPECT_FALSE(items[11].pinned);
  EXPECT_TRUE(ChangedFiles(before, Fingerprints(folder)).empty());
}

// Pinning rewrites a single session file. The session then sorts ahead of the earlier pinned ones.
TEST_F(HomeSessionsTest, FlippingThePinRewritesOnlyThatSessionAndMovesItToTheFront) {
  SessionData record;
  ASSERT_TRUE(manager.ReadSession("Project 07", record));
  const auto before = Fingerprints(folder);
  ASSERT_TRUE(SaveWithPinFlipped(manager, "Project 07", record));
  EXPECT_EQ(ChangedFiles(before, Fingerprints(folder)), std::vector<std::string>{"Project 07.session"});
  std::vector<std::string> texts = Texts(ListHomeSessions(manager));
  EXPECT_EQ(texts[0], "Project 07  [pinned]");  // the newest written of the pinned ones
  // With 07, 20 and 10 pinned, the first unpinned session falls at index 3.
  EXPECT_EQ(texts[3], "Project 25");
  // The list stays capped at twenty entries.
  EXPECT_EQ(texts.size(), 20u);

  ASSERT_TRUE(manager.ReadSession("Project 10", record));
  // A second flip on Project 10 unpins it, and it drops behind the pinned sessions.
  ASSERT_TRUE(SaveWithPinFlipped(manager, "Project 10", record));
  texts = Texts(ListHomeSessions(manager));
  EXPECT_EQ(texts[0], "Project 07  [pinned]");
  EXPECT_EQ(texts[1], "Project 20  [pinned]");
  EXPECT_EQ(texts[2], "Project 10");  // the newest written of the others now
  SessionData unpinned;
  ASSERT_TRUE(manager.ReadSession("Project 10", unpinned));
  EXPECT_FALSE(unpinned.pinned);
  // The record read back after unpinning carries this access time.
  EXPECT_EQ(unpinned.lastAccessed, "2024-05-02 09:10:00");
}

// Both files are flipped through the name they are listed under. Only that file changes; Project
// 25.session stays untouched.
TEST_F(HomeSessionsTest, ARecordNamedForAnotherFileIsPinnedUnderItsListedName) {
  // A file whose stored name leads elsewhere (copied by hand) and one without a name.
  TestKit::WriteFile(folder + "/Copy.session", "{ \"name\": \"Project 25\" }");
  TestKit::WriteFile(folder + "/Nameless.session", "{ \"sources\": [] }");
  // Copy leads to another session's name and Nameless has no name at all; each must still be
  // pinned in its own file.
  for (const std::string name : {"Copy", "Nameless"}) {
    SessionData record;
    ASSERT_TRUE(manager.ReadSession(name, record));
    const auto before = Fingerprints(folder);
    ASSERT_TRUE(SaveWithPinFlipped(manager, name, record));
    EXPECT_EQ(ChangedFiles(before, Fingerprints(folder)), std::vector<std::string>{name + ".session"});
    SessionData pinned;
    ASSERT_TRUE(manager.ReadSession(name, pinned));
    EXPECT_TRUE(pinned.pinned);
  }
  // A stored name that the file name had to change still leads to its file and stays.
  SessionData odd;
  // A slash cannot appear in a file name, so the session is saved as a_b, as the read below shows.
  odd.name = "a/b";
  ASSERT_TRUE(manager.SaveSession(odd));
  SessionData record;
  ASSERT_TRUE(manager.ReadSession("a_b", record));
  ASSERT_TRUE(SaveWithPinFlipped(manager, "a_b", record));
  ASSERT_TRUE(manager.ReadSession("a_b", record));
  // Rewriting keeps the stored name as it was, not the file's name.
  EXPECT_EQ(record.name, "a/b");
  EXPECT_TRUE(record.pinned);
}

// Matching is a plain substring search. An empty search matches everything, and spaces are not
// collapsed.
TEST(HomeSessionSearchTest, MatchesPartsOfTheShownTextIgnoringCase) {
  const struct {
    const char* text;
    const char* search;
    bool matches;
  } cases[] = {
      {"Project 20  [pinned]", "", true},        {"Project 20  [pinned]", "PINNED", true},
      {"PINNED notes", "pinned", true},          {"Project 21", "pinned", false},
      {"Project 21", "ject 2", true},            {"Project 21", "project  21", false},
      {"Über Café", "café", true},               {"Über Café", "CAFÉ", false},  // only ASCII has a case here
  };
  // Only ASCII letters are folded, so "CAFÉ" does not find "Café": their accented letters still
  // differ.
  for (const auto& c : cases)
    EXPECT_EQ(MatchesSessionSearch(c.text, c.search), c.matches) << c.text << " / " << c.search;
}

// The six values are, in order: last access, sources, total, identical, different, orphans.
TEST(HomeSessionDetailTest, ShowsWhatWasRecordedAndDashesForTheRest) {
  const SessionDetail none = NoSessionDetail();
  EXPECT_EQ(none.title, "Select a session");
  EXPECT_EQ(none.values, (std::array<std::string, 6>{"-", "-", "-", "-", "-", "-"}));

  SessionData full;
  // The empty third path is dropped. Each kept path ends with a line break, giving
  // "/srv/a\n/srv/b\n".
  full.sourcePaths = {"/srv/a", "/srv/b", ""};
  full.totalFiles = 12;
  full.identical = 0;
  full.different = 3;
  // A zero count shows as "0", while this negative count shows as "-".
  full.orphans = -1;
  full.lastAccessed = "2024-05-02 09:30:00";
  const SessionDetail shown = DetailOfSession("Release", &full);
  EXPECT_EQ(shown.title, "Release");
  EXPECT_EQ(shown.values, (std::array<std::string, 6>{"2024-05-02 09:30:00", "/srv/a\n/srv/b\n", "12", "0", "3", "-"}));

  const SessionData fresh;
  // A record with no access time shows "Never" in the time cell and dashes in the rest.
  const SessionDetail never = DetailOfSession("Fresh", &fresh);
  EXPECT_EQ(never.values, (std::array<std::string, 6>{"Never", "-", "-", "-", "-", "-"}));

  // A session that could not be read keeps its title but shows the same dashes as no selection.
  const SessionDetail unreadable = DetailOfSession("Broken", nullptr);
  EXPECT_EQ(unreadable.title, "Broken");
  EXPECT_EQ(unreadable.values, none.values);
}

TEST(HomeScreenTablesTest, StartButtonsGiveTheirActionsAndLabels) {
  const struct {
    int32_t id;
    HomeScreenAction action;
    const char* label;
  } cases[] = {
      {9001, kHomeNWayComparison, "N-Way Comparison\nCompare 2 or more directories"},
      {9002, kHomeArchiveCompare, "Archive Compare\nCompare ZIP, TAR, 7Z archives"},
      {9003, kHomeCsvTable, "CSV / Table\nCompare spreadsheet data"},
      {9004, kHomeWebCompare, "Web Compare\nCompare web pages or URLs"},
      {9005, kHomeFindDuplicates, "Find Duplicates\nLocate duplicate files"},
      {9006, kHomeGeneratePatch, "Generate Patch\nCreate a patch/diff file"},
  };
  // The sizes are checked first, so indexing the start choices by the case table stays in range.
  ASSERT_EQ(std::size(cases), kHomeStartChoices.size());
  for (size_t i = 0; i < kHomeStartChoices.size(); ++i) {
    EXPECT_EQ(kHomeStartChoices[i].id, cases[i].id);
    EXPECT_EQ(StartActionOfId(cases[i].id), cases[i].action);
    // An action's value is its id minus 8999, so id 9001 gives 2 and 9006 gives 7.
    EXPECT_EQ(static_cast<int32_t>(cases[i].action), cases[i].id - 8999);
    EXPECT_EQ(StartChoiceLabel(kHomeStartChoices[i]), cases[i].label);
  }
  EXPECT_EQ(StartActionOfId(kHomeSkipId), kHomeSkipToMain);
  // Quotes inside a session name are not escaped; they are placed inside the outer quotes as they
  // are.
  EXPECT_EQ(DeleteSessionQuestion("Project \"7\""), "Delete session \"Project \"7\"\"?");
  EXPECT_EQ(DeleteMenuQuestion("Project 7"), "Delete \"Project 7\"?");
  // The menu label offers the opposite of the current state: a pinned session shows "Unpin".
  EXPECT_STREQ(PinEntryLabel(true), "Unpin");
  EXPECT_STREQ(PinEntryLabel(false), "Pin to Top");
}

}  // namespace
}  // namespace Tarnwell
