/*
 * Runs the CLI program while a MessageTestServer listens at the results socket, and checks that
 * compare is sent there as a RUN_COMPARISON request rather than run. One test runs it as a
 * one-shot command and one at the interactive prompt. Both check the messages and connections the
 * server sees.
 */
#include <gtest/gtest.h>

#include "cli/cli_test_support.h"
#include "cli/results_ipc_channel.h"
#include "platform/message_socket.h"
#include "support/message_test_server.h"

namespace Tarnwell {
namespace {

using TestKit::CliRun;
using TestKit::CliSandbox;
using TestKit::MessageTestServer;
using TestKit::RunCli;

// Written to stderr when the CLI reaches a listening window instance.
const std::string kConnected = "[CLI] Connected to GUI IPC server\n";
const std::string kRequest = R"({"type":"RUN_COMPARISON","sources":["a","b"]})";
// The whole stdout answer of a forwarded compare.
const std::string kRequestSent = "Comparison request sent to GUI - watch the results panel.\n";

TEST(ConsoleIpcTest, AListeningWindowInstanceGetsTheCompareRequest) {
  CliSandbox sandbox;
  MessageTestServer server(RuntimeSocketPath(kResultsPipeName));
  CliRun run = RunCli({"compare", "a", "b"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, kConnected);
  EXPECT_EQ(run.out, kRequestSent);
  // Waiting for a second message still finds only the request.
  EXPECT_EQ(server.WaitForMessages(2, 300), std::vector<std::string>{kRequest});
  EXPECT_EQ(server.WaitForConnections(2), 2u);  // the connection and the closing wake-up
  EXPECT_EQ(server.WaitForClosed(2), 2u);
}

// At the prompt, the connection stays open until exit, and then both connections close.
TEST(ConsoleIpcTest, ThePromptForwardsAndDisconnectsAtExit) {
  CliSandbox sandbox;
  MessageTestServer server(RuntimeSocketPath(kResultsPipeName));
  CliRun run = RunCli({}, "compare a b\nexit\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err.substr(0, kConnected.size()), kConnected);
  EXPECT_NE(run.out.find(kRequestSent), std::string::npos);
  EXPECT_EQ(server.WaitForMessages(1), std::vector<std::string>{kRequest});
  EXPECT_EQ(server.WaitForClosed(2), 2u);
}

}  // namespace
}  // namespace Tarnwell
