// Saved sessions, workspace files and session tab files, without a window.
#include <gtest/gtest.h>

#include "core/json_reader.h"
#include "engine/session_manager.h"
#include "mainwindow/model/saved_sessions.h"
#include "mainwindow/model/session_tab_file.h"
#include "mainwindow/model/workspace_file.h"
#include "records/source_type.h"
#include "support/log_capture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ReadFile;
using TestKit::WriteFile;

SourceLocation SourceOf(int32_t type, const std::string& location) {
  SourceLocation source(location);
  source.type = type;
  return source;
}

// Saves one source of each type from LOCAL_PATH to SNAPSHOT and loads it back: every type,
// location and display name must survive, and the GitHub token must reach neither the file nor the
// loaded sources.
TEST(SavedSessionsTest, EveryTypeComesBackAsTheSameKindThroughTheSessionFolder) {
  TestKit::ScopedTempDir dir;
  SessionManager manager(dir / "sessions");
  std::vector<SourceLocation> sources;
  for (int32_t type = LOCAL_PATH; type <= SNAPSHOT; ++type) sources.push_back(SourceOf(type, "/src/" + std::to_string(type)));
  sources[GITHUB_REPO].gitHubToken = "secret-token";
  ASSERT_TRUE(manager.SaveSession(SessionOfWindow("All kinds", sources, true, false, 1, {})));
  // The token is searched for in the raw file text, not only in what loads back.
  EXPECT_EQ(ReadFile(manager.GetSessionFilePath("All kinds")).find("secret-token"), std::string::npos);

  SessionData loaded;
  ASSERT_TRUE(manager.LoadSession("All kinds", loaded));
  EXPECT_TRUE(loaded.isNWayMode);
  EXPECT_TRUE(loaded.deepComparison);
  EXPECT_FALSE(loaded.ignoreCase);
  EXPECT_EQ(loaded.activeTab, 1);
  const std::vector<SourceLocation> back = SourcesOfSession(loaded);
  ASSERT_EQ(back.size(), sources.size());
  for (size_t i = 0; i < back.size(); ++i) {
    EXPECT_EQ(back[i].type, sources[i].type) << loaded.sourceTypes[i];
    EXPECT_EQ(back[i].location, sources[i].location);
    EXPECT_EQ(back[i].displayName, sources[i].location);
    EXPECT_TRUE(back[i].gitHubToken.empty());
  }
}

// Type names match exactly, so the older "github" and "ftp" load as their kinds while "Git" falls
// back to a local path, as does the fourth path, which has no type name at all.
TEST(SavedSessionsTest, TypeNamesOfOlderFilesAndMissingNamesLoadByTheOneTable) {
  SessionData session;
  session.sourcePaths = {"a", "b", "c", "d"};
  session.sourceTypes = {"github", "ftp", "Git"};  // older writers; a name is matched exactly
  std::vector<int32_t> types;
  for (const SourceLocation& source : SourcesOfSession(session)) types.push_back(source.type);
  EXPECT_EQ(types, (std::vector<int32_t>{GITHUB_REPO, FTP_SERVER, LOCAL_PATH, LOCAL_PATH}));
}

// Only exclude rules with a non-empty pattern are joined, in order, by semicolons: "*.o" and
// "build/.*" give "*.o;build/.*"; the include rule is left out, useRegex stays false though one
// rule is a regex, and a blank name and tab -1 pass unchanged.
TEST(SavedSessionsTest, OnlyNonEmptyExcludePatternsAreStoredInOrder) {
  const std::vector<FilterRule> filters = {
      {"*.o", false, true}, {"*.cpp", false, false}, {"", false, true}, {"build/.*", true, true}};
  const SessionData session = SessionOfWindow("  ", {SourceLocation("/a"), SourceLocation("/b")}, false, true, -1, filters);
  EXPECT_EQ(session.name, "  ");
  EXPECT_EQ(session.excludeFilter, "*.o;build/.*");
  EXPECT_TRUE(session.includeFilter.empty());
  EXPECT_FALSE(session.useRegex);
  EXPECT_EQ(session.activeTab, -1);
}

// A row with an empty location is dropped whatever its type, even a clipboard row; the rest keep
// their order.
TEST(SavedSessionsTest, EmptyRowsAreNoSources) {
  const std::vector<SourceLocation> filled =
      FilledSources({SourceLocation("/a"), SourceLocation(""), SourceOf(CLIPBOARD, ""), SourceOf(GIT_REPO, "/g")});
  ASSERT_EQ(filled.size(), 2u);
  EXPECT_EQ(filled[0].location, "/a");
  EXPECT_EQ(filled[1].type, GIT_REPO);
}

// The loaded message is JSON, so a name with quotes, a backslash, a tab, a newline and a control
// character must parse back to itself.
TEST(SavedSessionsTest, ListLinesAndTheLoadedMessage) {
  EXPECT_EQ(SessionListLine({"A", "2024-01-02 03:04:05"}), "A  (2024-01-02 03:04:05)");
  EXPECT_EQ(ConfirmDeleteSessionText("old"), "Delete session 'old'?");
  EXPECT_EQ(SessionLoadedMessage("plain"), R"({"type":"SESSION_LOADED","name":"plain"})");
  const std::string name = "say \"hi\"\\\t\n\x01";
  const JsonValue message = ParseJson(SessionLoadedMessage(name));
  EXPECT_EQ(message.Get("type").AsString(), "SESSION_LOADED");
  EXPECT_EQ(message.Get("name").AsString(), name);
}

// The writer indents by two spaces per level and puts each session on its own line with commas
// between, not after the last; a blank workspace name becomes "Workspace" and any other loses its
// outer spaces.
TEST(WorkspaceFileTest, TheFileIsLaidOutWithOneNamePerLineAndNoCommaAfterTheLast) {
  EXPECT_EQ(WorkspaceFileText("W", "2024-05-06 07:08:09", {"only"}),
            "{\n  \"name\": \"W\",\n  \"created\": \"2024-05-06 07:08:09\",\n  \"sessions\": [\n    \"only\"\n  ]\n}\n");
  EXPECT_EQ(WorkspaceFileText("W", "t", {"a", "b", "c"}),
            "{\n  \"name\": \"W\",\n  \"created\": \"t\",\n  \"sessions\": [\n    \"a\",\n    \"b\",\n    \"c\"\n  ]\n}\n");
  EXPECT_EQ(WorkspaceNameOf(" \t "), "Workspace");
  EXPECT_EQ(WorkspaceFileNameOf(WorkspaceNameOf("")), "Workspace.workspace");
  EXPECT_EQ(WorkspaceNameOf("  Team set  "), "Team set");
  EXPECT_EQ(EscapeJsonQuotes("a\"b\\c"), "a\\\"b\\\\c");
  EXPECT_EQ(WorkspaceSavedText(2, "/w/x.workspace"), "Workspace saved with 2 session(s):\n/w/x.workspace");
  EXPECT_EQ(WorkspaceSessionLoadFailedText("gone"),
            "Session 'gone' could not be loaded.\n\nIt may have been deleted or renamed.");
}

// The reader takes the strings of the "sessions" list, with or without commas between them, and
// undoes both the writer's escaping and an escaped bracket; a missing key, a value that is not a
// list, or an unclosed name or list gives no names at all, not the ones read so far.
TEST(WorkspaceFileTest, TheReaderGivesBackWhatTheWriterWroteAndReadsHandWrittenLists) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> names;
  };
  const std::vector<std::string> tricky = {"q\"uote\\slash", "has ] bracket", "after", "tab\there", "line\nfeed"};
  const std::vector<Case> cases = {
      {"written", WorkspaceFileText("W", "t", tricky), tricky},
      {"no comma, one line", R"({"sessions": ["a" "b"]})", {"a", "b"}},
      {"older escaping", R"({"sessions":["x\"y", "p\\q", "r\]s"]})", {"x\"y", "p\\q", "r]s"}},
      {"empty list", R"({"sessions": []})", {}},
      {"no sessions key", R"({"name": "W", "list": ["a"]})", {}},
      {"key without bracket", R"({"sessions": "a"})", {}},
      {"name not closed", R"({"sessions": ["a", "b])", {}},
      {"list not closed", R"({"sessions": ["a", "b")", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadWorkspaceSessionNames(c.text), c.names) << c.what;
}

// Only the header, the name and one source line per location are written, so an FTP login and a
// GitHub token never reach the file.
TEST(SessionTabFileTest, OnlyTheNameAndTheLocationsAreWritten) {
  EXPECT_EQ(SessionTabFileText("Empty", {}), "# Tarnwell session\nname=Empty\n");
  SourceLocation ftp = SourceOf(FTP_SERVER, "ftp.example.org");
  ftp.ftpUser = "user";
  ftp.ftpPassword = "hunter2";
  SourceLocation github = SourceOf(GITHUB_REPO, "octo/repo");
  github.gitHubToken = "ghp_secret";
  EXPECT_EQ(SessionTabFileText("Mixed", {SourceLocation("/a"), ftp, github}),
            "# Tarnwell session\nname=Mixed\nsource=/a\nsource=ftp.example.org\nsource=octo/repo\n");
}

// A write into a folder that does not exist returns false and logs a warning that names the path.
TEST(SessionTabFileTest, AFailedWriteIsLogged) {
  TestKit::ScopedTempDir dir;
  const std::string path = dir / "tab.twlsession";
  ASSERT_TRUE(WriteSessionTabFile(path, "One", {SourceLocation("/a")}));
  EXPECT_EQ(ReadFile(path), "# Tarnwell session\nname=One\nsource=/a\n");

  // The capture starts before the failing write so that the warning lands in it.
  TestKit::LogCapture log;
  const std::string missing = dir / "no/such/folder/tab.twlsession";
  EXPECT_FALSE(WriteSessionTabFile(missing, "Two", {}));
  EXPECT_TRUE(log.HasLine("WARNING", "WorkspaceManager: cannot write session to " + missing)) << log.Text();
}

}  // namespace
}  // namespace Tarnwell
