/*
 * Checks where CommandProcessor sends a comparison request and a notification. The fixture
 * attaches a FakeCollabSession to a processor that also holds a FakeResultsChannel. A connected
 * session takes the request, and otherwise the channel does. A failed write on either path becomes
 * an error result. Notifications go only to the session.
 */
#include <gtest/gtest.h>

#include "cli/cli_test_support.h"
#include "cli/command_processor.h"
#include "cli/results_broadcaster.h"
#include "cli/shared_state_file.h"

namespace Tarnwell {
namespace {

using TestKit::CliSandbox;
using TestKit::FakeCollabSession;
using TestKit::FakeResultsChannel;

// The exact message that "compare a b" must produce, whichever path carries it.
const std::string kRequest = R"({"type":"RUN_COMPARISON","sources":["a","b"]})";
const std::string kRequestSent = "Comparison request sent to GUI - watch the results panel.\n";

class GuiRoutingTest : public testing::Test {
 protected:
  GuiRoutingTest() { processor.SetCollabSession(&session); }

  CliSandbox sandbox;
  FakeCollabSession session;
  FakeResultsChannel channel;
  // Members are built in declaration order, so channel already exists when broadcaster and
  // processor take its address.
  ResultsBroadcaster broadcaster{&channel};
  CommandProcessor processor{&channel, &broadcaster};
};

TEST_F(GuiRoutingTest, AConnectedSessionTakesTheRequestBeforeThePipe) {
  session.connected = true;
  channel.connected = true;
  CommandResult result = processor.Execute("compare a b");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, kRequestSent);
  EXPECT_EQ(session.sent, std::vector<std::string>{kRequest});
  EXPECT_TRUE(channel.sent.empty());
  EXPECT_FALSE(SharedStateFile::Instance().Exists());  // nothing ran here
}

TEST_F(GuiRoutingTest, ADisconnectedSessionLeavesThePipe) {
  channel.connected = true;
  // With only the channel connected the processor still counts the GUI as connected, which is the
  // fallback this test then exercises.
  EXPECT_TRUE(processor.IsGuiConnected());
  EXPECT_EQ(processor.Execute("compare a b").output, kRequestSent);
  EXPECT_TRUE(session.sent.empty());
  EXPECT_EQ(channel.sent, std::vector<std::string>{kRequest});
}

TEST_F(GuiRoutingTest, AFailedSendIsAnErrorNotSuccess) {
  // true sends through the session with the channel disconnected, and false the reverse; both
  // fakes refuse writes, so each path must report the failure itself.
  for (bool throughSession : {true, false}) {
    session.connected = throughSession;
    session.writesSucceed = false;
    channel.connected = !throughSession;
    channel.writesSucceed = false;
    CommandResult result = processor.Execute("compare a b");
    EXPECT_FALSE(result.success) << throughSession;
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, "Error: GUI did not receive the request\n");
    EXPECT_TRUE(broadcaster.LastMessage().empty());  // not run in process either
  }
}

TEST_F(GuiRoutingTest, NotificationsGoOnlyToTheSession) {
  channel.connected = true;
  EXPECT_FALSE(processor.NotifySession("{\"type\":\"FILE_OPENED\"}"));  // set but not connected
  session.connected = true;
  EXPECT_TRUE(processor.NotifySession("{\"type\":\"FILE_OPENED\"}"));
  EXPECT_EQ(session.sent.size(), 2u);
  EXPECT_TRUE(channel.sent.empty());
  // A null session makes NotifySession fail and the session count as disconnected even though the
  // channel is still connected.
  processor.SetCollabSession(nullptr);
  EXPECT_FALSE(processor.NotifySession("{}"));
  EXPECT_FALSE(processor.IsSessionConnected());
}

}  // namespace
}  // namespace Tarnwell
