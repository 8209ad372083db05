// tarnwell-cli --live, run as a participant of a collaboration session.
#include "cli/live_mode.h"

#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "cli/cli_test_support.h"
#include "cli/collab_session.h"
#include "cli/collab_session_file.h"
#include "cli/command_processor.h"
#include "cli/interactive_process.h"
#include "platform/message_socket.h"
#include "support/message_test_server.h"

namespace Tarnwell {
namespace {

using TestKit::CliRun;
using TestKit::CliSandbox;
using TestKit::InteractiveProcess;
using TestKit::MessageTestServer;
using TestKit::RunCli;

const std::string kCli = TARNWELL_BINARY_DIR "/src/cli/tarnwell-cli";
const std::string kConnecting = "[Collab] Connecting to Tarnwell GUI session...\n";
const std::string kConnected = "[Collab] Connected. Type /help for commands, or chat freely.\n\n> ";
const std::string kHelp =
    "\nTarnwell Live Mode\n=======================\n"
    "  /compare <dir1> <dir2>   Run a comparison\n"
    "  /status                  Show current GUI state\n"
    "  /query <pattern>         Search results for pattern\n"
    "  /help                    This help\n"
    "  anything else            Send as chat message to GUI operator\n\n";

// What the live mode prints for a command line run by the processor.
std::string ProcessorAnswer(const std::string& command) {
  CommandProcessor processor(nullptr, nullptr);
  CommandResult result = processor.Execute(command);
  return result.output + (!result.success && !result.error.empty() ? "[ERROR] " + result.error + "\n" : "");
}

std::string SessionFilePath(const CliSandbox& sandbox) {
  return sandbox / (std::string("data/Tarnwell/") + kCollabSessionFileName);
}

TEST(LiveModeTest, WithoutABrokerItSaysSoAndExitsWithOne) {
  CliSandbox sandbox;
  // A copy of the console in a folder without the broker program beside it.
  const std::string lonely = sandbox / "bin/tarnwell-cli";
  std::filesystem::create_directories(sandbox / "bin");
  std::filesystem::copy_file(kCli, lonely);
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--live"}, std::vector<std::string>{"compare", "a", "--live"}}) {
    CliRun run = TestKit::RunCliAt(lonely, arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, kConnecting);
    EXPECT_EQ(run.err, "[Collab] Could not connect. Is the GUI running?\n");
  }
  EXPECT_FALSE(std::filesystem::exists(sandbox / "Tarnwell-cli.log"));
  EXPECT_EQ(RunCli({"--live-x"}).err, "[CLI] GUI not running (will operate standalone)\n")
      << "only the exact word selects the live mode";
}

// The broker is a message socket of the test, announced in the session file.
class LiveModeBrokerTest : public testing::Test {
 protected:
  void SetUp() override {
    TestKit::WriteFile(SessionFilePath(sandbox), R"({"session_id":"s-1","pipe_name":")" + broker.Path() +
                                                     R"(","broker_pid":0})");
    ::chmod(SessionFilePath(sandbox).c_str(), 0600);
  }

  CliSandbox sandbox;
  MessageTestServer broker{RuntimeSocketPath("broker")};
};

TEST_F(LiveModeBrokerTest, ChatsRunsCommandsAndShowsEvents) {
  InteractiveProcess cli({kCli, "--live"});
  ASSERT_TRUE(cli.WaitForOutput(kConnecting + kConnected)) << cli.Output() << cli.ErrorOutput();
  ASSERT_EQ(broker.WaitForMessages(1), std::vector<std::string>{R"({"type":"HELLO","role":"CLI"})"});

  // A line is a chat message, echoed; an empty line sends nothing.
  cli.Write("\nhello \"you\"\n");
  ASSERT_TRUE(cli.WaitForOutput("> > [CLI] hello \"you\"\n> "));
  std::vector<std::string> sent = broker.WaitForMessages(2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].rfind(R"({"type":"CHAT_MESSAGE","sender":"CLI","ts":")", 0), 0u) << sent[1];
  EXPECT_TRUE(sent[1].ends_with(R"(,"text":"hello \"you\""})")) << sent[1];

  // "/help" and "/help " show the help; anything else after the slash goes to the processor.
  size_t mark = cli.Output().size();
  cli.Write("/help\n/help \n/HELP\n/\n");
  std::string expected = kHelp + "> " + kHelp + "> " + ProcessorAnswer("HELP") + "> " + ProcessorAnswer("") + "> ";
  ASSERT_TRUE(cli.WaitForOutput(expected, mark)) << cli.Output().substr(mark);
  EXPECT_EQ(cli.Output().substr(mark), expected);

  // A command for the window instance travels through the session.
  // The processor runs with the session as its collaboration session.
  mark = cli.Output().size();
  cli.Write("/status\n");
  ASSERT_TRUE(cli.WaitForOutput("Collab       : connected\n> ", mark)) << cli.Output().substr(mark);
  EXPECT_EQ(cli.Output().substr(mark, 15), "--- Status ---\n");

  mark = cli.Output().size();
  cli.Write("/compare /x /y\n");
  ASSERT_TRUE(cli.WaitForOutput("Comparison request sent to GUI - watch the results panel.\n> ", mark));
  std::vector<std::string> withRequest = broker.WaitForMessages(3);
  ASSERT_EQ(withRequest.size(), 3u);
  EXPECT_EQ(withRequest[2], R"({"type":"RUN_COMPARISON","sources":["/x","/y"]})");

  // Events of the other participants appear between the prompts.
  mark = cli.Output().size();
  std::string results;
  for (int i = 0; i < 60; ++i) results += std::string(i ? "," : "") + "{\"f\":\"f" + std::to_string(i) + "\",\"s\":\"x\"}";
  ASSERT_TRUE(broker.SendToNewest(R"({"type":"WELCOME"})"));
  ASSERT_TRUE(broker.SendToNewest(R"({"type":"COMPARISON_COMPLETE","sender":"GUI","ts":"12:00:00","sources":["/x"],)"
                                  R"("stats":{"identical":56,"different":3,"missing":1},"results_inline":true,"results":[)" +
                                  results + "]}"));
  ASSERT_TRUE(broker.SendToNewest("{\"type\":\"CHAT_MESSAGE\",\"sender\":\"GUI\",\"ts\":\"12:00:01\",\"text\":\"bye\x1b[2J\"}"));
  ASSERT_TRUE(cli.WaitForOutput("\r[12:00:01] [GUI] bye?[2J\n> ", mark)) << cli.Output().substr(mark);
  std::string events = cli.Output().substr(mark);
  EXPECT_EQ(events.find("WELCOME"), std::string::npos);
  EXPECT_EQ(events.rfind("\r[12:00:00] >> Done \u2014 3 different, 1 missing, 56 identical\n  f0  [x]\n", 0), 0u)
      << events;
  EXPECT_NE(events.find("  f49  [x]\n  ... (showing first 50)\n> \r[12:00:01]"), std::string::npos) << events;
  EXPECT_EQ(events.find("f50"), std::string::npos);

  // The end of input ends the mode: disconnected, exit code 0, no log file.
  EXPECT_EQ(cli.Wait(), 0);
  EXPECT_EQ(broker.WaitForClosed(1), 1u);
  EXPECT_FALSE(std::filesystem::exists(sandbox / "Tarnwell-cli.log"));
}

TEST_F(LiveModeBrokerTest, EndOfInputRightAfterConnectingEndsWithZero) {
  CliRun run = RunCli({"--live"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, kConnecting + kConnected);
  EXPECT_EQ(broker.WaitForClosed(1), 1u);
}

// Two participants through the fake broker program, which relays what each one sends.
TEST(LiveModeRelayTest, ChatReachesTheOtherParticipantBothWays) {
  CliSandbox sandbox;
  CollabSession gui(TARNWELL_SOURCE_DIR "/tests/cli/fake_collab_broker.py");
  TestKit::MessageCollector received;
  gui.SetMessageHandler(received.Handler());
  ASSERT_TRUE(gui.Start("GUI"));
  CollabSessionInfo info;
  ASSERT_TRUE(ReadCollabSessionFile(SessionFilePath(sandbox), info));
  {
    InteractiveProcess cli({kCli, "--live"});
    ASSERT_TRUE(cli.WaitForOutput(kConnected)) << cli.Output() << cli.ErrorOutput();
    cli.Write("ready\n");
    ASSERT_EQ(received.WaitFor(2).size(), 2u) << "WELCOME, then the chat";
    EXPECT_NE(received.WaitFor(2)[1].find(R"("sender":"CLI")"), std::string::npos);
    ASSERT_TRUE(gui.SendChat("go \x1b]0;x\x07"));
    EXPECT_TRUE(cli.WaitForOutput("] [GUI] go ?]0;x?\n> ")) << cli.Output();
    EXPECT_EQ(cli.Wait(), 0);
  }
  gui.Disconnect();
  ::kill(info.brokerPid, SIGTERM);
}

}  // namespace
}  // namespace Tarnwell
