/*
 * Tests the console's session command through the CliStateTest fixture, whose state, processor and
 * sandbox it drives and whose ExpectAnswer checks a command's success flag and output. Saving
 * writes a JSON file under sessions/ and sets the current session name; loading replaces the
 * source list and the name. Further tests cover name cleaning for file names, listing order by
 * file time, failures that leave state as it was, and messages sent to a connected collaboration
 * session.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "cli/cli_state_fixture.h"
#include "core/json_reader.h"
#include "core/json_value.h"

namespace Tarnwell {
namespace {

using Sources = std::vector<std::string>;
using TestKit::ReadFile;
using TestKit::WriteFile;

using SessionCommandTest = TestKit::CliStateTest;

// "SAVE" shows that subcommand words ignore case; with two sources the saved file records
// isNWayMode as true.
TEST_F(SessionCommandTest, SaveAndLoadTheSourceList) {
  state.SetSources({"/p1", "/p2"});
  ExpectAnswer("session SAVE s1", true, "Session saved: s1\n");
  EXPECT_EQ(state.GetSessionName(), "s1");
  JsonValue saved = ParseJson(ReadFile(sandbox / "sessions/s1.session"));
  EXPECT_EQ(saved.Get("name").AsString(), "s1");
  EXPECT_TRUE(saved.Get("isNWayMode").boolValue);

  // Sources and name are changed before the load so the test proves the load restores both.
  state.SetSources({"x", "y", "z"});
  state.SetSessionName("");
  ExpectAnswer("session load s1", true, "Session loaded: s1 (2 sources)\n");
  EXPECT_EQ(state.GetSources(), (Sources{"/p1", "/p2"}));
  EXPECT_EQ(state.GetSessionName(), "s1");
}

// The ':' becomes '_' only in the file name; the session name and both answers keep "a:b", and a
// session saved with no sources loads with 0.
TEST_F(SessionCommandTest, NamesAreCleanedForFilesOnly) {
  ExpectAnswer("session save a:b", true, "Session saved: a:b\n");
  EXPECT_TRUE(std::filesystem::exists(sandbox / "sessions/a_b.session"));
  EXPECT_EQ(state.GetSessionName(), "a:b");
  ExpectAnswer("session load a:b", true, "Session loaded: a:b (0 sources)\n");
}

// The two saves can land within the same second, so the older file's time is moved 5 seconds back
// to make the order certain; "session" alone lists.
TEST_F(SessionCommandTest, ListShowsTheNewestFirst) {
  ExpectAnswer("session list", true, "No saved sessions.\n");
  Run("session save older");
  Run("session save newer");
  auto now = std::filesystem::last_write_time(sandbox / "sessions/newer.session");
  std::filesystem::last_write_time(sandbox / "sessions/older.session", now - std::chrono::seconds(5));
  CommandResult list = Run("session");
  // Each entry shows the name, two blanks and the file time as YYYY-MM-DD HH:MM:SS, newest first.
  EXPECT_TRUE(std::regex_match(list.output, std::regex("Sessions \\(2\\):\n"
                                                       "  newer  \\(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\)\n"
                                                       "  older  \\(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\)\n")))
      << list.output;
}

// A missing file and a file that is not JSON get the same "not found" answer, and neither touches
// the sources or the session name.
TEST_F(SessionCommandTest, FailuresAnswerTextOnly) {
  state.SetSources({"kept"});
  ExpectAnswer("session load nosuch", false, "Error: Session not found: nosuch\n");
  WriteFile(sandbox / "sessions/bad.session", "not json");
  ExpectAnswer("session load bad", false, "Error: Session not found: bad\n");
  EXPECT_EQ(state.GetSources(), (Sources{"kept"}));
  EXPECT_EQ(state.GetSessionName(), "");

  // A folder at the session file's path makes the write fail, and the session name stays empty.
  std::filesystem::create_directories(sandbox / "sessions/taken.session");  // a folder in the file's place
  ExpectAnswer("session save taken", false, "Error: Failed to save session \"taken\"\n");
  EXPECT_EQ(state.GetSessionName(), "");

  ExpectAnswer("session save", false, "Usage: session save <name>\n");
  ExpectAnswer("session load", false, "Usage: session load <name>\n");
  ExpectAnswer("session delete s", false, "Unknown session subcommand. Use: list|save|load\n");
}

// Only the successful save and load send messages, and both are SESSION_LOADED; the failed load
// and the usage error send nothing.
TEST_F(SessionCommandTest, SavesAndLoadsAreAnnouncedToTheCollaborationSession) {
  TestKit::FakeCollabSession session;
  session.connected = true;
  processor.SetCollabSession(&session);
  // The console line quotes the name and escapes its inner quotes, so the name is my "s", and the
  // message escapes those quotes again as JSON.
  Run("session save \"my \\\"s\\\"\"");
  Run("session load \"my \\\"s\\\"\"");
  Run("session load nosuch");
  Run("session save");
  ASSERT_EQ(session.sent.size(), 2u);
  const std::regex loaded(R"(\{"type":"SESSION_LOADED","name":"my \\"s\\"","ts":"\d\d:\d\d:\d\d"\})");
  for (const std::string& message : session.sent) EXPECT_TRUE(std::regex_match(message, loaded)) << message;
}

}  // namespace
}  // namespace Tarnwell
