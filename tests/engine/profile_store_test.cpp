/*
 * Tests ProfileStore, which keeps each comparison profile as a JSON file named after the profile
 * in one folder. The tests check the exact text it writes, also parsed by python's json.tool, and
 * round trips of awkward names. They also cover the tolerant parser and string extractor, listing,
 * loading, deleting and renaming, and the default folder under XDG_CONFIG_HOME. Fixture tests get
 * a fresh temporary folder whose "profiles" subfolder does not exist until the first save creates
 * it.
 */
#include "engine/profile_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/log_capture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ReadFile;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

namespace fs = std::filesystem;

// The fifteen switches in file order.
std::vector<bool> Switches(const ComparisonProfile& p) {
  // Same order as the keys in the written layout, so one vector comparison covers all fifteen
  // switches.
  return {p.checkMissingFiles, p.checkFileSizes, p.checkModDates,  p.deepComparison, p.ignoreCase,
          p.enableAlignment,   p.matchByIdentity, p.autoNormalizeEOL, p.filterIdentical, p.filterOnlyInOne,
          p.showOnlyDiffs,     p.flatView,        p.showLeftNewer,   p.showRightNewer,  p.alwaysFolders};
}

// A fresh profile's switches: only the missing-file, size, date and alignment checks are on.
const std::vector<bool> kDefaults = {true,  true,  true,  false, false, true,  false, false,
                                     false, false, false, false, false, false, false};

class ProfileStoreTest : public ::testing::Test {
 protected:
  // Declared first so that folder_ and store_, built from it in declaration order, see an existing
  // temp folder.
  ScopedTempDir dir_;
  std::string folder_ = dir_ / "profiles";
  ProfileStore store_{folder_};
};

TEST_F(ProfileStoreTest, WritesTheFixedLayout) {
  ComparisonProfile profile;
  profile.name = "Quick";
  profile.checkFileSizes = false;
  profile.alwaysFolders = true;
  ASSERT_TRUE(store_.SaveProfile(profile));  // makes the folder
  const std::string path = folder_ + "/Quick.json";
  EXPECT_EQ(ReadFile(path),
            "{\n"
            "  \"name\": \"Quick\",\n"
            "  \"checkMissingFiles\": true,\n"
            "  \"checkFileSizes\": false,\n"
            "  \"checkModDates\": true,\n"
            "  \"deepComparison\": false,\n"
            "  \"ignoreCase\": false,\n"
            "  \"enableAlignment\": true,\n"
            "  \"matchByIdentity\": false,\n"
            "  \"autoNormalizeEOL\": false,\n"
            "  \"filterIdentical\": false,\n"
            "  \"filterOnlyInOne\": false,\n"
            "  \"showOnlyDiffs\": false,\n"
            "  \"flatView\": false,\n"
            "  \"showLeftNewer\": false,\n"
            "  \"showRightNewer\": false,\n"
            "  \"alwaysFolders\": true\n"
            "}\n");
  // json.tool exits 0 only if the text parses as JSON.
  EXPECT_EQ(TestKit::RunShell("/usr/bin/python3 -m json.tool " + TestKit::ShellQuote(path) + " >/dev/null 2>&1")
                .exitCode,
            0);
}

TEST_F(ProfileStoreTest, RoundTripsEveryNameAndSwitch) {
  ComparisonProfile profile;
  profile.name = "tab\there \"q\" back\\ nl\n cr\r ctl\x01 colon: caf\xC3\xA9";
  profile.deepComparison = true;
  profile.checkModDates = false;
  profile.showRightNewer = true;
  ASSERT_TRUE(store_.SaveProfile(profile));
  const std::string text = ReadFile(store_.GetProfilePath(profile.name));
  EXPECT_NE(text.find(R"("name": "tab\there \"q\" back\\ nl\n cr\r ctl\u0001 colon: caf)"), std::string::npos);

  auto stems = store_.ListProfiles();
  ASSERT_EQ(stems.size(), 1u);
  // The file stem swaps the quote, backslash and colon for '_' but keeps control bytes and
  // non-ASCII bytes; loading by stem still gives back the full name stored in the file.
  EXPECT_EQ(stems[0], "tab\there _q_ back_ nl\n cr\r ctl\x01 colon_ caf\xC3\xA9");
  ComparisonProfile loaded;
  ASSERT_TRUE(store_.LoadProfile(stems[0], loaded));
  EXPECT_EQ(loaded.name, profile.name);
  EXPECT_EQ(Switches(loaded), Switches(profile));

  // A name that spells a key or holds quoted keys does not disturb the switches.
  for (const std::string& name : {std::string("checkMissingFiles"), std::string("\"deepComparison\": true")}) {
    ComparisonProfile tricky;
    tricky.name = name;
    tricky.checkMissingFiles = false;
    ASSERT_TRUE(store_.SaveProfile(tricky));
    ComparisonProfile back;
    ASSERT_TRUE(store_.LoadProfile(name, back));
    EXPECT_EQ(back.name, name);
    EXPECT_EQ(Switches(back), Switches(tricky)) << name;
  }
}

TEST_F(ProfileStoreTest, TolerantReader) {
  ComparisonProfile p;
  // A profile with only a name gets every default switch.
  EXPECT_TRUE(ProfileStore::ParseProfile(R"({"name": "only"})", p));
  EXPECT_EQ(p.name, "only");
  EXPECT_EQ(Switches(p), kDefaults);

  const char* text = "{\"ignoreCase\": \t\r\n true, \"checkMissingFiles\": TRUE, \"checkFileSizes\": 0,"
                     " \"checkModDates\": \"false\", \"enableAlignment\"  :false, \"extra\": 1,"
                     " \"flatView\":\n";
  // Set beforehand to show that a key with no value resets the switch to its default instead of
  // leaving it.
  p.flatView = true;
  // For this truncated text ParseProfile reports false, yet it still fills p. Whitespace before a
  // value and before the colon is skipped, an unknown key does not disturb the keys after it, and
  // the name falls back to empty.
  EXPECT_FALSE(ProfileStore::ParseProfile(text, p));
  EXPECT_EQ(p.name, "");
  EXPECT_TRUE(p.ignoreCase);
  EXPECT_TRUE(p.checkMissingFiles);  // TRUE, 0 and a quoted text give the defaults
  EXPECT_TRUE(p.checkFileSizes);
  EXPECT_TRUE(p.checkModDates);
  EXPECT_FALSE(p.enableAlignment);
  EXPECT_FALSE(p.flatView);  // nothing after the colon: the default

  // An unterminated string yields the default, an escaped quote is unescaped, and "name" seen only
  // as a value is not taken for the key.
  EXPECT_EQ(ProfileStore::ExtractString(R"({"name": "unterminated)", "name", "dflt"), "dflt");
  EXPECT_EQ(ProfileStore::ExtractString(R"({"name": "a\"b", "x": 1})", "name", ""), "a\"b");
  EXPECT_EQ(ProfileStore::ExtractString(R"({"other": "name", "x": 1})", "name", "none"), "none");
}

TEST_F(ProfileStoreTest, FilesListedLoadedAndRemoved) {
  ComparisonProfile p;
  // The empty name is saved as ".json", which the listing below does not include.
  ASSERT_TRUE(store_.SaveProfile(p));  // the empty name
  EXPECT_TRUE(fs::exists(folder_ + "/.json"));
  for (const char* name : {"b", "a", "C"}) {
    p.name = name;
    ASSERT_TRUE(store_.SaveProfile(p));
  }
  fs::create_directory(folder_ + "/dir.json");
  WriteFile(folder_ + "/notes.txt", "x");
  // Listing gives the stems of ".json" entries in byte order ("C" before "a"), including a folder
  // named dir.json, and skips notes.txt.
  EXPECT_EQ(store_.ListProfiles(), (std::vector<std::string>{"C", "a", "b", "dir"}));

  ComparisonProfile loaded;
  loaded.name = "unchanged";
  // Failed loads, of a folder or of a missing file, leave the target profile untouched.
  EXPECT_FALSE(store_.LoadProfile("dir", loaded));
  EXPECT_FALSE(store_.LoadProfile("missing", loaded));
  EXPECT_EQ(loaded.name, "unchanged");

  EXPECT_TRUE(store_.DeleteProfile("a"));
  EXPECT_FALSE(store_.DeleteProfile("a"));
  // DeleteProfile refuses the folder and leaves it in place.
  EXPECT_FALSE(store_.DeleteProfile("dir"));
  EXPECT_TRUE(fs::is_directory(folder_ + "/dir.json"));
  // A store on a folder that does not exist lists nothing.
  EXPECT_TRUE(ProfileStore(dir_ / "none").ListProfiles().empty());
}

TEST_F(ProfileStoreTest, Renames) {
  ComparisonProfile p;
  p.name = "old";
  p.flatView = true;
  ASSERT_TRUE(store_.SaveProfile(p));
  p.name = "target";
  p.flatView = false;
  ASSERT_TRUE(store_.SaveProfile(p));

  ASSERT_TRUE(store_.RenameProfile("old", "target"));  // replaces the other profile
  EXPECT_EQ(store_.ListProfiles(), (std::vector<std::string>{"target"}));
  ComparisonProfile loaded;
  ASSERT_TRUE(store_.LoadProfile("target", loaded));
  EXPECT_TRUE(loaded.flatView);

  ASSERT_TRUE(store_.RenameProfile("target", "a:b"));
  ASSERT_TRUE(store_.RenameProfile("a:b", "a*b"));  // both lead to a_b.json
  EXPECT_EQ(store_.ListProfiles(), (std::vector<std::string>{"a_b"}));
  ASSERT_TRUE(store_.LoadProfile("a_b", loaded));
  // The file holds the last name given, "a*b", while its stem is the sanitized "a_b".
  EXPECT_EQ(loaded.name, "a*b");
  EXPECT_TRUE(loaded.flatView);

  EXPECT_FALSE(store_.RenameProfile("missing", "x"));
  EXPECT_EQ(store_.ListProfiles(), (std::vector<std::string>{"a_b"}));
}

TEST(ProfileStoreFolderTest, DefaultFolderIsCreatedOnFirstSave) {
  ScopedTempDir config;
  TestKit::ScopedEnv env("XDG_CONFIG_HOME", config.Path().c_str());
  ProfileStore store;
  // With no folder given, the store uses Tarnwell/profiles under XDG_CONFIG_HOME, lists nothing
  // before that folder exists, and makes it on the first save.
  EXPECT_EQ(store.ProfilesFolder(), config / "Tarnwell/profiles");
  EXPECT_TRUE(store.ListProfiles().empty());
  ComparisonProfile p;
  p.name = "first";
  ASSERT_TRUE(store.SaveProfile(p));
  EXPECT_TRUE(fs::exists(config / "Tarnwell/profiles/first.json"));

  TestKit::LogCapture log;
  // A plain file named "blocked" stops the profiles folder from being made under it, so the save
  // fails and logs one error line.
  WriteFile(config / "blocked", "x");
  ProfileStore blocked(config / "blocked/profiles");
  EXPECT_FALSE(blocked.SaveProfile(p));
  EXPECT_EQ(log.Count("] Failed to save profile: "), 1u);
}

}  // namespace
}  // namespace Tarnwell
