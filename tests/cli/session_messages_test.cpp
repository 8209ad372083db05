// What the console's commands tell a collaboration session, and the window commands over a
// real results socket and a real session.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>

#include "cli/automation_state.h"
#include "cli/cli_test_support.h"
#include "cli/collab_session.h"
#include "cli/command_processor.h"
#include "cli/result_rows.h"
#include "cli/results_ipc_channel.h"
#include "platform/message_socket.h"
#include "support/message_test_server.h"

namespace Tarnwell {
namespace {

using TestKit::CliRun;
using TestKit::CliSandbox;
using TestKit::FakeCollabSession;
using TestKit::FakeResultsChannel;
using TestKit::MakeRow;
using TestKit::MessageTestServer;
using TestKit::RunCli;
using TestKit::StoreRows;
using TestKit::WriteFile;

// The message with its "ts" time replaced by T, after checking that it is "HH:MM:SS".
std::string WithoutTime(const std::string& message) {
  // The static regex is built once; checking for it first makes a missing or misformatted time
  // fail the test instead of passing through unchanged.
  static const std::regex time(R"("ts":"\d\d:\d\d:\d\d")");
  EXPECT_TRUE(std::regex_search(message, time)) << message;
  return std::regex_replace(message, time, R"("ts":T)");
}

// Each test gets a processor that reports to a fake results channel and announces to a fake
// collaboration session; SetUp stores an empty row set so no test starts with another's results.
class SessionMessagesTest : public testing::Test {
 protected:
  SessionMessagesTest() { processor.SetCollabSession(&session); }
  void SetUp() override { StoreRows({}); }

  CommandResult Run(const std::string& line) { return processor.Execute(line); }
  // The messages the session was handed since the last call, times replaced.
  std::vector<std::string> Sent() {
    std::vector<std::string> sent;
    for (const std::string& message : session.sent) sent.push_back(WithoutTime(message));
    session.sent.clear();
    return sent;
  }

  CliSandbox sandbox;
  FakeCollabSession session;
  FakeResultsChannel channel;
  CommandProcessor processor{&channel, nullptr};
};

// "after" is the number of rows the filter leaves: missing keeps 1, the pattern *.TXT keeps both
// .txt rows, so matching ignores case, and clear shows all 3.
TEST_F(SessionMessagesTest, FilterChangesAreAnnounced) {
  StoreRows({MakeRow("a.txt", "11"), MakeRow("b\"q.txt", "10"), MakeRow("c.md", "11", true)});
  Run("filter missing");
  Run("filter pattern *.TXT");
  Run("filter clear");
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        R"({"type":"FILTER_CHANGED","filter":"missing","value":"","after":1,"ts":T})",
                        R"({"type":"FILTER_CHANGED","filter":"pattern:*.TXT","value":"","after":2,"ts":T})",
                        R"({"type":"FILTER_CHANGED","filter":"all","value":"","after":3,"ts":T})"}));
  // Refused modes and the status tell nothing.
  Run("filter pattern");
  // A pattern filter with no pattern and an unknown mode are refused, and status only reports, so
  // none of them is announced.
  Run("filter bogus");
  Run("filter status");
  EXPECT_TRUE(Sent().empty());
  // Filter changes are announced to the session only, never written to the results channel.
  EXPECT_TRUE(channel.sent.empty());  // never through the pipe
}

// With the session and channel both connected, a filter mode goes to the session as APPLY_FILTER
// instead of being applied here, and the channel gets nothing.
TEST_F(SessionMessagesTest, AConnectedSessionTakesTheFilterRequest) {
  StoreRows({MakeRow("a.txt", "11")});
  session.connected = true;
  channel.connected = true;
  EXPECT_EQ(Run("filter different").output, "Filter 'different' sent to GUI.\n");
  EXPECT_EQ(session.sent, std::vector<std::string>{R"({"type":"APPLY_FILTER","filter":"different"})"});
  EXPECT_TRUE(channel.sent.empty());
  session.sent.clear();
  // clear is still applied locally, answered with the count of all rows, and announced.
  EXPECT_EQ(Run("filter clear").output, "Filter cleared. Showing all 1 items.\n");  // local, and announced
  EXPECT_EQ(Sent(), std::vector<std::string>{R"({"type":"FILTER_CHANGED","filter":"all","value":"","after":1,"ts":T})"});

  // When the session refuses the write, the command answers with an error and exit code 1.
  session.writesSucceed = false;
  CommandResult failed = Run("filter missing");
  EXPECT_EQ(failed.output, "Error: GUI did not receive the request\n");
  EXPECT_EQ(failed.exitCode, 1);
}

// The first next-diff moves to the changed row at position 1 and announces it; the second finds no
// later difference and sends nothing; top returns to position 0.
TEST_F(SessionMessagesTest, NavigationIsAnnouncedWithItsPosition) {
  StoreRows({MakeRow("same", "11"), MakeRow("dir\\changed", "11", true, "different")});
  Run("navigate next-diff");
  Run("navigate next-diff");  // at the end: nothing moves, nothing is told
  Run("navigate top");
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        R"({"type":"NAVIGATION_CHANGED","filename":"dir\\changed","position":1,"ts":T})",
                        R"({"type":"NAVIGATION_CHANGED","filename":"same","position":0,"ts":T})"}));
}

// With two file names, open prints their unified diff and resets the navigation position from 3 to
// 0.
TEST_F(SessionMessagesTest, OpenShowsTheDiffAndAnnouncesTheFile) {
  WriteFile(sandbox / "x.txt", "x\n");
  WriteFile(sandbox / "y.txt", "y\n");
  AutomationState::Instance().SetNavPosition(3);
  CommandResult result = Run("open x.txt y.txt");
  EXPECT_EQ(result.output, "--- x.txt\n+++ y.txt\n@@ -1,1 +1,1 @@\n+y\n-x\n");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(AutomationState::Instance().GetNavPosition(), 0);

  // A file the diff cannot show: its answer, and the file is announced all the same.
  AutomationState::Instance().SetNavPosition(2);
  // The quoted, escaped name reaches the processor as my "notes".md; it is not in the results, so
  // the answer is an error with exit code 1, yet the position is reset and the file is announced
  // with its quotes escaped.
  CommandResult missing = Run("open \"my \\\"notes\\\".md\"");
  EXPECT_EQ(missing.output, "Error: \"my \"notes\".md\" not in current results.\n");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(AutomationState::Instance().GetNavPosition(), 0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{R"({"type":"FILE_OPENED","file":"x.txt","ts":T})",
                                              R"({"type":"FILE_OPENED","file":"my \"notes\".md","ts":T})"}));

  // With no file name, open only prints usage and fails; nothing goes to the session or the
  // channel.
  CommandResult usage = Run("open");
  EXPECT_EQ(usage.output, "Usage: open <filename>\n");
  EXPECT_FALSE(usage.success);
  EXPECT_EQ(usage.exitCode, 1);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(channel.sent.empty());
}

// With both connected, goto, get and cmd all go to the session and not the channel; a refused
// session write gives an error rather than a fallback to the channel.
TEST_F(SessionMessagesTest, WindowRequestsPreferTheSession) {
  session.connected = true;
  channel.connected = true;
  EXPECT_EQ(Run("goto README.md").output, "Navigating to: README.md\n");
  EXPECT_EQ(Run("get").output, "State query sent to GUI.\n");
  EXPECT_EQ(session.sent, (std::vector<std::string>{R"({"type":"NAVIGATE_TO","path":"README.md"})",
                                                    R"({"type":"GET_STATE","req":"cli_get"})"}));
  EXPECT_TRUE(channel.sent.empty());
  session.writesSucceed = false;
  EXPECT_EQ(Run("cmd compare").output, "Error: GUI did not receive the request\n");
}

// The console program with a window instance listening on the results socket.
TEST(WindowCommandsOverSocketTest, TheWindowInstanceReceivesEachRequest) {
  // Runs the real console program while a test server listens on the results socket, with no
  // collaboration session.
  CliSandbox sandbox;
  MessageTestServer server(RuntimeSocketPath(kResultsPipeName));
  // The words after source1 are joined with one blank into a single value, both in the answer and
  // in the SET_CONTROL message.
  CliRun set = RunCli({"set", "source1", "/My", "Folder"});
  EXPECT_EQ(set.out, "Set source1 = /My Folder\n");
  EXPECT_EQ(set.exitCode, 0);
  EXPECT_EQ(server.WaitForMessages(1), std::vector<std::string>{R"({"type":"SET_CONTROL","name":"source1","value":"/My Folder"})"});

  // Interactive mode reads commands from the input; each answer follows a "> " prompt, and "filter
  // Missing" is sent in lower case.
  CliRun prompt = RunCli({}, "cmd toggle_theme\ngoto src main.cpp\nget\nfilter Missing\nopen nothing.txt\nexit\n");
  EXPECT_EQ(prompt.exitCode, 0);
  EXPECT_NE(prompt.out.find("> Invoked GUI command: toggle_theme\n> Navigating to: src main.cpp\n"
                            "> State query sent to GUI.\n> Filter 'missing' sent to GUI.\n"
                            "> Error: \"nothing.txt\" not in current results.\n"),
            std::string::npos)
      << prompt.out;
  // open tells only a session, never the window instance's pipe.
  EXPECT_EQ(server.WaitForMessages(5, 500),
            (std::vector<std::string>{R"({"type":"SET_CONTROL","name":"source1","value":"/My Folder"})",
                                      R"({"type":"INVOKE_CMD","name":"toggle_theme","id":"toggle_theme"})",
                                      R"({"type":"NAVIGATE_TO","path":"src main.cpp"})",
                                      R"({"type":"GET_STATE","req":"cli_get"})",
                                      R"({"type":"APPLY_FILTER","filter":"missing"})"}));
}

// A processor whose session is joined with a listening broker: requests and notifications
// arrive after HELLO, unwrapped.
TEST(WindowCommandsOverSessionTest, TheBrokerReceivesRequestsAndNotifications) {
  // Joins a real collaboration session whose session file points at a test server standing in for
  // the broker.
  CliSandbox sandbox;
  const std::string brokerPipe = RuntimeSocketPath("broker");
  MessageTestServer broker(brokerPipe);
  const std::string sessionFile = sandbox / "data/Tarnwell/collab_session.json";
  // The session file names the broker's pipe, and the processor then finds the broker already
  // there.
  WriteFile(sessionFile, R"({"session_id": "s-1", "pipe_name": ")" + brokerPipe + R"(", "broker_pid": 0})");
  ::chmod(sessionFile.c_str(), 0600);
  CollabSession session(sandbox / "bin/Tarnwell-Broker");  // never started: the broker is there
  // Starting with role CLI sends HELLO before anything else.
  ASSERT_TRUE(session.Start("CLI"));
  // With no results channel, every request and notification must travel through the session.
  CommandProcessor processor(nullptr, nullptr);
  processor.SetCollabSession(&session);
  StoreRows({MakeRow("0.txt", "11"), MakeRow("a.txt", "11", true, "different")});
  WriteFile(sandbox / "s1/a.txt", "one\n");
  WriteFile(sandbox / "s2/a.txt", "two\n");

  EXPECT_EQ(processor.Execute("set deep_compare true").output, "Set deep_compare = true\n");
  // The answer counts from 1 ("[2/2]"), while the NAVIGATION_CHANGED message gives the zero-based
  // position 1.
  EXPECT_EQ(processor.Execute("navigate next-diff").output, "[2/2] a.txt  [different]\n");
  EXPECT_EQ(processor.Execute("open a.txt").exitCode, 0);
  // Four messages arrive in order: HELLO, then one for each of the three commands.
  std::vector<std::string> received = broker.WaitForMessages(4);
  ASSERT_EQ(received.size(), 4u);
  EXPECT_EQ(received[0], R"({"type":"HELLO","role":"CLI"})");
  EXPECT_EQ(received[1], R"({"type":"SET_CONTROL","name":"deep_compare","value":"true"})");
  EXPECT_EQ(WithoutTime(received[2]), R"({"type":"NAVIGATION_CHANGED","filename":"a.txt","position":1,"ts":T})");
  EXPECT_EQ(WithoutTime(received[3]), R"({"type":"FILE_OPENED","file":"a.txt","ts":T})");
}

}  // namespace
}  // namespace Tarnwell
