/*
 * Tests how SessionManager turns a SessionData record into its fixed JSON text and back, how
 * session names become file names, and how a manager saves, loads, reads, deletes, lists and ranks
 * the session files in its folder. The static SerializeSession and DeserializeSession are checked
 * against one exact expected text and a lenient set of reader rules. The instance methods run
 * against a fresh temporary folder in each fixture. LoadSession stamps lastAccessed and rewrites
 * the file it read, while ReadSession parses without writing, and failures are checked through
 * captured log lines.
 */
#include "engine/session_manager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "platform/local_time.h"
#include "support/log_capture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::LogCapture;
using TestKit::ReadFile;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

namespace fs = std::filesystem;

// Fills every field the writer emits. It gives three paths but only one type, so the later paths
// show up in the output with type "local". The reviewStatus entries are given out of key order, so
// the sorted output is visible. An empty note list is included, which the writer drops.
SessionData SampleSession() {
  SessionData s;
  s.name = "Release check";
  s.timestamp = "2024-05-01 10:00:00";
  s.isNWayMode = true;
  s.sourcePaths = {"/srv/a", "/srv/b", "https://github.com/o/r"};
  s.sourceTypes = {"local"};
  s.deepComparison = true;
  s.includeFilter = "*.cpp";
  s.excludeFilter = "build;*.o";
  s.showOnlyLeft = false;
  s.activeTab = 2;
  s.totalFiles = 10;
  s.identical = 7;
  s.different = 2;
  s.orphans = 1;
  s.lastAccessed = "2024-05-02 09:30:00";
  s.pinned = true;
  s.reviewStatus = {{"b.txt", "pending"}, {"a.txt", "reviewed"}};
  // Annotations are written in key order, so "src/x.cpp" comes before "y.h". Notes keep their own
  // order within a file.
  s.annotations["src/x.cpp"] = {{0, "first", "2024-05-01 10:01:00"}, {3, "second", "2024-05-01 10:02:00"}};
  s.annotations["empty.txt"] = {};
  s.annotations["y.h"] = {{1, "n", ""}};
  return s;
}

// The exact bytes SerializeSession must give for SampleSession. It uses two-space indentation and
// groups the fields into options, viewSettings and stats. Fields the sample leaves unset appear
// with their defaults (ignoreCase and useRegex false, showIdentical and showOnlyRight true).
// reviewStatus and annotations entries are compact one-line objects, and the text ends with a
// newline after the closing brace.
const char kSampleText[] = R"({
  "name": "Release check",
  "timestamp": "2024-05-01 10:00:00",
  "isNWayMode": true,
  "sources": [
    {
      "path": "/srv/a",
      "type": "local"
    },
    {
      "path": "/srv/b",
      "type": "local"
    },
    {
      "path": "https://github.com/o/r",
      "type": "local"
    }
  ],
  "options": {
    "deepComparison": true,
    "ignoreCase": false,
    "includeFilter": "*.cpp",
    "excludeFilter": "build;*.o",
    "useRegex": false
  },
  "viewSettings": {
    "showIdentical": true,
    "showDifferent": true,
    "showOnlyLeft": false,
    "showOnlyRight": true,
    "activeTab": 2
  },
  "stats": {
    "totalFiles": 10,
    "identical": 7,
    "different": 2,
    "orphans": 1,
    "lastAccessed": "2024-05-02 09:30:00"
  },
  "pinned": true,
  "reviewStatus": [
    {"file":"a.txt","status":"reviewed"},
    {"file":"b.txt","status":"pending"}
  ],
  "annotations": [
    {"file":"src/x.cpp","notes":[
      {"hunk":0,"text":"first","ts":"2024-05-01 10:01:00"},
      {"hunk":3,"text":"second","ts":"2024-05-01 10:02:00"}
    ]},
    {"file":"y.h","notes":[
      {"hunk":1,"text":"n","ts":""}
    ]}
  ]
}
)";

// Compares two records by their serialized text. Every field the writer emits takes part, and
// anything it omits, such as empty note lists, does not.
void ExpectSameSession(const SessionData& a, const SessionData& b) {
  EXPECT_EQ(SessionManager::SerializeSession(a), SessionManager::SerializeSession(b));
}

// Uses python3's json.tool as an independent JSON parser. Its output is discarded and only exit
// status zero counts as valid, and ShellQuote keeps a path with spaces as one argument.
bool ValidJson(const std::string& path) {
  return TestKit::RunShell("/usr/bin/python3 -m json.tool " + TestKit::ShellQuote(path) + " >/dev/null 2>&1").exitCode ==
         0;
}

// The text without its "lastAccessed" line.
std::string WithoutLastAccessed(const std::string& text) {
  // Matches from the newline before the key through the value's closing quote. The comma that ends
  // the previous line stays, so two texts that differ only in the stamp compare equal.
  return std::regex_replace(text, std::regex("\n *\"lastAccessed\": \"[^\"]*\""), "");
}

// Turns an epoch time into the file clock by subtracting its age from the file clock's now. For
// example, seconds = now − 100 sets the file 100 seconds into the past. This avoids any assumption
// about where file_time_type's epoch lies.
void SetModifiedTime(const std::string& path, time_t seconds) {
  fs::last_write_time(path, fs::file_time_type::clock::now() -
                                std::chrono::seconds(std::time(nullptr) - seconds));
}

TEST(SessionFormatTest, WritesTheExactLayout) {
  EXPECT_EQ(SessionManager::SerializeSession(SampleSession()), kSampleText);

  SessionData empty;
  empty.name = "e";
  std::string text = SessionManager::SerializeSession(empty);
  // With no sources, the array is written as an opening and closing bracket on separate lines, not
  // as "[]".
  EXPECT_NE(text.find("  \"sources\": [\n  ],\n"), std::string::npos);
  // With an empty annotations map, no "annotations" key is written, so "pinned" is the last field
  // and has no trailing comma.
  EXPECT_TRUE(text.ends_with("  },\n  \"pinned\": false\n}\n")) << text;

  // A key with an empty note list still makes the writer emit the array, holding only a blank
  // line. The reader then finds no entries, so the empty list does not survive a round trip.
  empty.annotations["only.txt"] = {};
  text = SessionManager::SerializeSession(empty);
  EXPECT_NE(text.find("  \"pinned\": false,\n  \"annotations\": [\n\n  ]\n}\n"), std::string::npos) << text;
  SessionData back;
  ASSERT_TRUE(SessionManager::DeserializeSession(text, back));
  EXPECT_TRUE(back.sourcePaths.empty());
  EXPECT_TRUE(back.annotations.empty());
}

TEST(SessionFormatTest, EscapesAndReadsBackExactly) {
  SessionData s = SampleSession();
  // Holds an escape byte, a tab, quotes, a backslash, multi-byte characters and a 0x01 byte.
  s.name = "line\nfeed \x1b tab\t \"q\" back\\slash caf\xC3\xA9 \x01";
  s.excludeFilter = "a\rb \b\f";
  s.annotations["n\"ote"] = {{-4, "multi\nline\t\x02", "t"}};
  std::string text = SessionManager::SerializeSession(s);
  // Backspace and form feed have no short escape in the session layout.
  EXPECT_NE(text.find(R"("excludeFilter": "a\rb \u0008\u000c")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("name": "line\nfeed \u001b tab\t \"q\" back\\slash caf)" "\xC3\xA9" R"( \u0001")"),
            std::string::npos);
  SessionData back;
  ASSERT_TRUE(SessionManager::DeserializeSession(text, back));
  EXPECT_EQ(back.name, s.name);
  EXPECT_EQ(back.excludeFilter, s.excludeFilter);
  ASSERT_EQ(back.annotations["n\"ote"].size(), 1u);
  EXPECT_EQ(back.annotations["n\"ote"][0].text, "multi\nline\t\x02");
  EXPECT_EQ(back.annotations["n\"ote"][0].hunkIndex, -4);
  // The reader yields one type per source, so the sample's single-entry type list is copied back
  // before the full comparison.
  EXPECT_EQ(back.sourceTypes, (std::vector<std::string>{"local", "local", "local"}));
  back.sourceTypes = s.sourceTypes;
  ExpectSameSession(back, s);
}

// Older top-level option keys are still read, but the grouped objects override them. Sources
// without a path, reviewStatus entries without a status and annotations without a file are
// skipped. Missing note fields take defaults, a duplicate file keeps its last status, and wrongly
// typed values keep the defaults.
TEST(SessionFormatTest, ReaderRules) {
  SessionData s;
  ASSERT_TRUE(SessionManager::DeserializeSession(R"({
      "name": "n", "deepComparison": true, "ignoreCase": true, "activeTab": 4, "showIdentical": false,
      "options": {"deepComparison": false},
      "viewSettings": {"activeTab": -3.9},
      "lastAccessed": "top level is ignored",
      "sources": [{"path": "p1"}, {"type": "git"}, {"path": "p2", "type": "ftp"}],
      "reviewStatus": [{"file": "f", "status": "one"}, {"file": "f", "status": "two"}, {"file": "g"}],
      "annotations": [{"file": "f", "notes": [{"text": "no hunk"}, {"hunk": 2}]}, {"notes": []}],
      "pinned": "yes", "isNWayMode": 1, "timestamp": 5,
      "stats": {"totalFiles": 1e300, "orphans": -1e300, "identical": "7"}
    })",
                                                 s));
  EXPECT_FALSE(s.deepComparison);  // "options" wins
  EXPECT_TRUE(s.ignoreCase);       // top level still counts
  // A fraction is cut toward zero: −3.9 becomes −3, not −4.
  EXPECT_EQ(s.activeTab, -3);
  EXPECT_FALSE(s.showIdentical);
  // Only the lastAccessed inside "stats" is read, so the top-level key leaves the default empty
  // string.
  EXPECT_EQ(s.lastAccessed, "");
  EXPECT_EQ(s.sourcePaths, (std::vector<std::string>{"p1", "p2"}));
  EXPECT_EQ(s.sourceTypes, (std::vector<std::string>{"local", "ftp"}));  // a type without its path is no source
  // "f" appears twice and keeps the later status. "g" has no status and is dropped.
  EXPECT_EQ(s.reviewStatus, (std::map<std::string, std::string>{{"f", "two"}}));
  ASSERT_EQ(s.annotations["f"].size(), 2u);
  // A note without "hunk" gets index 0, and one without "ts" gets an empty timestamp.
  EXPECT_EQ(s.annotations["f"][0].hunkIndex, 0);
  EXPECT_EQ(s.annotations["f"][0].text, "no hunk");
  EXPECT_EQ(s.annotations["f"][1].hunkIndex, 2);
  EXPECT_EQ(s.annotations["f"][1].timestamp, "");
  // Values of the wrong kind are ignored; numbers are held to the int32 range.
  EXPECT_FALSE(s.pinned);
  EXPECT_FALSE(s.isNWayMode);
  EXPECT_EQ(s.timestamp, "");
  EXPECT_EQ(s.totalFiles, 2147483647);
  EXPECT_EQ(s.orphans, -2147483647 - 1);
  // The string "7" is ignored, so identical keeps the default −1, the same value as different,
  // which is absent altogether.
  EXPECT_EQ(s.identical, -1);
  EXPECT_EQ(s.different, -1);

  LogCapture log;
  s.name = "kept?";
  // A valid document that is not an object is rejected. The output record is first reset to
  // defaults, so no field from before the call survives.
  EXPECT_FALSE(SessionManager::DeserializeSession("[1]", s));
  EXPECT_EQ(s.name, "");  // reset to the defaults
  // A malformed literal fails in the parser. Its message follows the logged prefix, which a log
  // line in a different form would not match.
  EXPECT_FALSE(SessionManager::DeserializeSession("{\"name\": tru}", s));
  EXPECT_EQ(log.Count("SessionManager: Session JSON is not an object"), 1u);
  EXPECT_EQ(log.Count("] Failed to parse session JSON: Invalid boolean value"), 1u);
}

TEST(SessionFormatTest, SanitizesFileNames) {
  const std::pair<std::string, std::string> cases[] = {
      {". . .", "session"},   {"", "session"},          {"a/b:c?d", "a_b_c_d"},
      {" .x. ", "x"},         {"<|>*\"\\", "______"}, {std::string("a\0b", 3), "a_b"},
      {"a..b", "a..b"},       {"..", "session"},        {"caf\xC3\xA9\x1b", "caf\xC3\xA9\x1b"},
  };
  for (const auto& [name, stem] : cases) EXPECT_EQ(SessionManager::SanitizeFileName(name), stem) << name;
}

// A default-built manager uses the relative folder "./sessions". The save puts the file under the
// working directory set inside the block, which ends before the checks.
TEST(SessionFolderTest, DefaultFolderIsMadeInTheWorkingDirectory) {
  ScopedTempDir dir;
  std::string folder;
  bool saved = false;
  {
    TestKit::ScopedWorkingDirectory cwd(dir.Path());
    SessionManager manager;
    SessionData s;
    s.name = "here";
    saved = manager.SaveSession(s);
    folder = manager.SessionsFolder();
  }
  EXPECT_EQ(folder, "./sessions");
  EXPECT_TRUE(saved);
  EXPECT_TRUE(fs::is_regular_file(dir / "sessions/here.session"));
}

// The members are built in declaration order: dir_ first, then folder_ from it, then manager_ from
// folder_. Reordering them would build a path from an unset directory.
class SessionManagerTest : public ::testing::Test {
 protected:
  ScopedTempDir dir_;
  std::string folder_ = dir_ / "nested/sessions";
  // Building the manager already creates the nested folder, as the first test asserts before any
  // save.
  SessionManager manager_{folder_};
};

// A save writes exactly kSampleText, and that text is valid JSON. LoadSession stamps lastAccessed
// with the local time and rewrites the file, changing only that value. Saving the loaded record
// again gives the same bytes, so the rewrite equals a plain save.
TEST_F(SessionManagerTest, SavedFileIsValidJsonAndLoadRewritesOnlyTheStamp) {
  ASSERT_TRUE(fs::is_directory(folder_));
  SessionData s = SampleSession();
  ASSERT_TRUE(manager_.SaveSession(s));
  // The file name is the sanitized name plus ".session". The space is kept.
  const std::string path = folder_ + "/Release check.session";
  EXPECT_EQ(ReadFile(path), kSampleText);
  EXPECT_TRUE(ValidJson(path));

  SessionData loaded;
  ASSERT_TRUE(manager_.LoadSession("Release check", loaded));
  EXPECT_TRUE(std::regex_match(loaded.lastAccessed, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
  std::string rewritten = ReadFile(path);
  EXPECT_NE(rewritten, kSampleText);
  EXPECT_EQ(WithoutLastAccessed(rewritten), WithoutLastAccessed(kSampleText));
  EXPECT_NE(rewritten.find("\"lastAccessed\": \"" + loaded.lastAccessed + "\""), std::string::npos);

  ASSERT_TRUE(manager_.SaveSession(loaded));
  EXPECT_EQ(ReadFile(path), rewritten);
}

// ReadSession parses the file without stamping or writing, so its bytes and modified time stay. A
// missing file leaves the output record untouched, unlike DeserializeSession, which resets it.
TEST_F(SessionManagerTest, ReadSessionLeavesTheFileAsItWas) {
  SessionData s = SampleSession();
  ASSERT_TRUE(manager_.SaveSession(s));
  const std::string path = folder_ + "/Release check.session";
  // The file's time is set into the past, so any rewrite, even of identical bytes, would show up
  // as a changed time.
  ASSERT_EQ(TestKit::RunShell("touch -d '2020-01-02 03:04:05' '" + path + "'").exitCode, 0);
  const auto before = fs::last_write_time(path);

  SessionData read;
  ASSERT_TRUE(manager_.ReadSession("Release check", read));
  EXPECT_EQ(read.lastAccessed, s.lastAccessed);
  EXPECT_EQ(read.sourcePaths, s.sourcePaths);
  EXPECT_EQ(ReadFile(path), kSampleText);
  EXPECT_EQ(fs::last_write_time(path), before);

  LogCapture log;
  SessionData untouched;
  untouched.name = "kept";
  EXPECT_FALSE(manager_.ReadSession("absent", untouched));
  EXPECT_EQ(untouched.name, "kept");
  EXPECT_EQ(log.Count("Session file not found: absent"), 1u);
}

// An empty name is refused. Lookups use the sanitized stem, the file keeps the original name, and
// ListSessions reports stems, not stored names.
TEST_F(SessionManagerTest, NamesMapToFiles) {
  LogCapture log;
  SessionData s;
  EXPECT_FALSE(manager_.SaveSession(s));
  EXPECT_EQ(log.Count("] Cannot save session with empty name"), 1u);

  s.name = " . ";
  ASSERT_TRUE(manager_.SaveSession(s));
  EXPECT_TRUE(fs::exists(folder_ + "/session.session"));

  s.name = "a/b:c?";
  ASSERT_TRUE(manager_.SaveSession(s));
  EXPECT_TRUE(fs::exists(folder_ + "/a_b_c_.session"));
  SessionData loaded;
  ASSERT_TRUE(manager_.LoadSession("a_b_c_", loaded));
  EXPECT_EQ(loaded.name, "a/b:c?");
  std::vector<std::string> names;
  for (const SessionInfo& info : manager_.ListSessions()) names.push_back(info.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a_b_c_", "session"}));
}

// mine.session holds a record named "other". Loading it must stamp mine.session only and leave
// other.session as saved.
TEST_F(SessionManagerTest, LoadWritesBackOnlyToTheFileItRead) {
  SessionData other;
  other.name = "other";
  other.excludeFilter = "keep me";
  ASSERT_TRUE(manager_.SaveSession(other));
  const std::string otherText = ReadFile(folder_ + "/other.session");

  SessionData impostor = SampleSession();
  impostor.name = "other";
  WriteFile(folder_ + "/mine.session", SessionManager::SerializeSession(impostor));

  SessionData loaded;
  ASSERT_TRUE(manager_.LoadSession("mine", loaded));
  EXPECT_EQ(loaded.name, "other");
  EXPECT_EQ(ReadFile(folder_ + "/other.session"), otherText);
  EXPECT_NE(ReadFile(folder_ + "/mine.session").find(loaded.lastAccessed), std::string::npos);
}

// When a file holds keys the record does not carry, or entries the reader drops, the load still
// succeeds but writes nothing. A rewrite would lose that data.
TEST_F(SessionManagerTest, LoadLeavesAFileWithDataItDoesNotWriteAsItIs) {
  // A later version's keys, at the top, inside a source and inside "stats": loading must not drop them.
  const std::string later = R"({"name": "later", "version": 7, "sources": [{"path": "/a", "type": "s3", "region": "eu"}],
    "stats": {"totalFiles": 3, "checkedAt": "2030-01-01"}, "futureField": {"a": [1, 2]}})";
  // An annotation that has a file but no "notes" key.
  const std::string damagedNotes = R"({"name": "notes", "annotations": [{"file": "f"}]})";
  for (const std::string& text : {later, damagedNotes}) {
    WriteFile(folder_ + "/kept.session", text);
    SessionData loaded;
    ASSERT_TRUE(manager_.LoadSession("kept", loaded)) << text;
    EXPECT_EQ(ReadFile(folder_ + "/kept.session"), text);
  }

  // What the record holds is stamped, the older layout's top-level options included.
  WriteFile(folder_ + "/older.session", R"({"name": "older", "deepComparison": true, "activeTab": 1,
    "sources": [{"path": "/a"}, {"path": "/b", "type": "git"}], "pinned": false, "reviewStatus": []})");
  // Everything in this older layout fits the record, so the load stamps and rewrites it. The
  // reread shows the same stamp, the options kept, and "local" filled in for the source without a
  // type.
  SessionData older;
  ASSERT_TRUE(manager_.LoadSession("older", older));
  SessionData reread;
  ASSERT_TRUE(manager_.ReadSession("older", reread));
  EXPECT_EQ(reread.lastAccessed, older.lastAccessed);
  EXPECT_TRUE(reread.deepComparison);
  EXPECT_EQ(reread.activeTab, 1);
  EXPECT_EQ(reread.sourcePaths, (std::vector<std::string>{"/a", "/b"}));
  EXPECT_EQ(reread.sourceTypes, (std::vector<std::string>{"local", "git"}));
}

// A missing file leaves the record unchanged. Unparseable text resets the record to defaults and
// leaves the file unchanged. Deleting returns whether a file was there to remove.
TEST_F(SessionManagerTest, FailuresAreReportedAndLoseNothing) {
  LogCapture log;
  SessionData loaded = SampleSession();
  EXPECT_FALSE(manager_.LoadSession("missing", loaded));
  EXPECT_EQ(loaded.name, "Release check");  // unchanged
  EXPECT_EQ(log.Count("] Session file not found: missing"), 1u);

  WriteFile(folder_ + "/broken.session", "{\"name\": \"x\",");
  EXPECT_FALSE(manager_.LoadSession("broken", loaded));
  EXPECT_EQ(loaded.name, "");  // the defaults
  EXPECT_EQ(log.Count("] Failed to deserialize session: broken"), 1u);
  EXPECT_EQ(ReadFile(folder_ + "/broken.session"), "{\"name\": \"x\",");

  EXPECT_FALSE(manager_.DeleteSession("missing"));
  EXPECT_TRUE(manager_.DeleteSession("broken"));
  EXPECT_FALSE(fs::exists(folder_ + "/broken.session"));

  // A folder that cannot be written: the save fails and the old file stays.
  SessionData s = SampleSession();
  ASSERT_TRUE(manager_.SaveSession(s));
  const std::string before = ReadFile(folder_ + "/Release check.session");
  // Root ignores permission bits, so this step runs only for other users.
  if (::geteuid() != 0) {
    ::chmod(folder_.c_str(), 0500);
    s.pinned = false;
    EXPECT_FALSE(manager_.SaveSession(s));
    ::chmod(folder_.c_str(), 0700);
    EXPECT_EQ(ReadFile(folder_ + "/Release check.session"), before);
    EXPECT_EQ(log.Count("] Failed to open session file for writing: "), 1u);
  }
  WriteFile(dir_ / "plain-file", "x");
  // The folder path names a regular file. Saving fails, AutoSave reports its failure only through
  // the log, and the file keeps its content.
  SessionManager blocked(dir_ / "plain-file");
  EXPECT_FALSE(blocked.SaveSession(s));
  blocked.AutoSave(s);
  EXPECT_EQ(log.Count("] Auto-save failed: "), 1u);
  EXPECT_EQ(ReadFile(dir_ / "plain-file"), "x");
}

// ListSessions orders the .session files by modified time, newest first. It skips the auto-save
// file, other extensions and directories named like sessions, and gives each modified time through
// FormatLocalTime. GetRecentSessions returns the first n names, or none for n ≤ 0.
TEST_F(SessionManagerTest, ListsNewestFirstWithoutAutoSave) {
  for (const char* name : {"old", "mid", "new"}) {
    SessionData s;
    s.name = name;
    ASSERT_TRUE(manager_.SaveSession(s));
  }
  // "new" keeps the time of its save, which is later than both of these.
  SetModifiedTime(folder_ + "/old.session", 1600000000);
  SetModifiedTime(folder_ + "/mid.session", 1650000000);
  SessionData s = SampleSession();
  // AutoSave writes to GetAutoSavePath under its own name "Auto-save" and a fresh timestamp,
  // whatever name the record had.
  manager_.AutoSave(s);
  WriteFile(folder_ + "/notes.txt", "{}");
  // A directory with the session extension is not listed.
  fs::create_directory(folder_ + "/folder.session");

  auto sessions = manager_.ListSessions();
  ASSERT_EQ(sessions.size(), 3u);
  EXPECT_EQ(sessions[0].name, "new");
  EXPECT_EQ(sessions[1].name, "mid");
  EXPECT_EQ(sessions[1].modified, FormatLocalTime(1650000000));
  EXPECT_EQ(sessions[2].name, "old");
  // Asking for more than exist returns all three.
  EXPECT_EQ(manager_.GetRecentSessions(2), (std::vector<std::string>{"new", "mid"}));
  EXPECT_EQ(manager_.GetRecentSessions(20).size(), 3u);
  EXPECT_TRUE(manager_.GetRecentSessions(0).empty());
  EXPECT_TRUE(manager_.GetRecentSessions(-1).empty());

  // Loading stamps and rewrites the file, so it becomes the newest.
  SessionData loaded;
  ASSERT_TRUE(manager_.LoadSession("old", loaded));
  EXPECT_EQ(manager_.GetRecentSessions(1), (std::vector<std::string>{"old"}));

  SessionData autosaved;
  // The auto-save file is a normal session text, readable with the same deserializer.
  ASSERT_TRUE(SessionManager::DeserializeSession(ReadFile(manager_.GetAutoSavePath()), autosaved));
  EXPECT_EQ(autosaved.name, "Auto-save");
  EXPECT_TRUE(std::regex_match(autosaved.timestamp, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
  EXPECT_EQ(autosaved.sourcePaths, s.sourcePaths);
  // A manager on a folder with no session files lists nothing.
  EXPECT_TRUE(SessionManager(dir_ / "absent-later").ListSessions().empty());
}

// Exclude filters are split on ';', ',' and '|', so "A, C" gives A and C. Each pattern is counted
// over the saved sessions: A three times, B twice, C once. The result is most frequent first and
// cut to n.
TEST_F(SessionManagerTest, SuggestsTheMostFrequentExcludePatterns) {
  const char* filters[] = {"A;B", "A, C", "A|B"};
  for (int i = 0; i < 3; ++i) {
    SessionData s;
    s.name = "s" + std::to_string(i);
    s.excludeFilter = filters[i];
    ASSERT_TRUE(manager_.SaveSession(s));
  }
  SessionData noisy;
  noisy.excludeFilter = "C C C C";
  manager_.AutoSave(noisy);  // never counted
  // An unparseable .session file is skipped, and a non-.session file is not read at all, so
  // neither adds C.
  WriteFile(folder_ + "/junk.session", "not json");
  WriteFile(folder_ + "/other.txt", R"({"name":"x","excludeFilter":"C C C C"})");
  // A leads with 3, then B with 2, then C with 1.
  EXPECT_EQ(manager_.GetSuggestedIgnorePatterns(20), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(manager_.GetSuggestedIgnorePatterns(1), (std::vector<std::string>{"A"}));
  EXPECT_TRUE(manager_.GetSuggestedIgnorePatterns(0).empty());
}

}  // namespace
}  // namespace Tarnwell
