/*
 * Tests the channel made by CreateResultsIpcChannel against a MessageTestServer listening at the
 * runtime socket path for kResultsPipeName. Without a server, Connect fails within 200 ms and
 * every send or server write returns false. The tests check that each channel opens one
 * connection, that each text goes as one message of at most 65535 bytes, and that received
 * messages are cut at a NUL byte. They also check that an oversize message or a closing server
 * disconnects the channel, that Disconnect returns promptly, and that destroying a channel opens
 * one short extra connection.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "cli/cli_test_support.h"
#include "cli/results_ipc_channel.h"
#include "platform/message_socket.h"
#include "support/message_test_server.h"

namespace Tarnwell {
namespace {

using TestKit::CliSandbox;
using TestKit::Eventually;
using TestKit::MessageCollector;
using TestKit::MessageTestServer;
using Clock = std::chrono::steady_clock;

class ResultsIpcChannelTest : public testing::Test {
 protected:
  CliSandbox sandbox;
  // Members are set up in declaration order, so this path is computed after the sandbox exists.
  std::string pipePath = RuntimeSocketPath(kResultsPipeName);
};

TEST_F(ResultsIpcChannelTest, WithoutAWindowInstanceNothingConnectsOrIsSent) {
  auto channel = CreateResultsIpcChannel(kResultsPipeName);
  Clock::time_point start = Clock::now();
  EXPECT_FALSE(channel->Connect());
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(200));
  EXPECT_FALSE(channel->IsConnected());
  EXPECT_FALSE(channel->Send("{\"type\":\"GET_STATE\"}"));
  EXPECT_FALSE(channel->IsServerRunning());
  EXPECT_FALSE(channel->ServerWrite("{}"));
}

TEST_F(ResultsIpcChannelTest, ConnectsOnceAndSendsEachTextAsOneMessage) {
  MessageTestServer server(pipePath);
  auto channel = CreateResultsIpcChannel(kResultsPipeName);
  ASSERT_TRUE(channel->Connect());
  EXPECT_TRUE(channel->Connect());  // already connected: nothing new is opened
  // Waiting for two connections and getting one shows the second Connect opened nothing.
  EXPECT_EQ(server.WaitForConnections(2, 200), 1u);
  // 65535 bytes is the largest accepted size; the next test sends one byte more to end the
  // connection.
  std::string large(65535, 'L');
  EXPECT_TRUE(channel->Send("{\"type\":\"GET_STATE\"}"));
  EXPECT_TRUE(channel->Send(large));
  // An empty text is refused instead of sent as an empty message.
  EXPECT_FALSE(channel->Send(""));
  EXPECT_EQ(server.WaitForMessages(2), (std::vector<std::string>{"{\"type\":\"GET_STATE\"}", large}));
}

TEST_F(ResultsIpcChannelTest, TheHandlerGetsWholeMessagesAndAnOversizeOneEndsTheConnection) {
  MessageTestServer server(pipePath);
  auto channel = CreateResultsIpcChannel(kResultsPipeName);
  MessageCollector received;
  channel->SetMessageHandler(received.Handler());
  ASSERT_TRUE(channel->Connect());
  ASSERT_EQ(server.WaitForConnections(1), 1u);
  std::string limit(65535, 'x');
  ASSERT_TRUE(server.SendToNewest(limit));
  // The length argument keeps the bytes after the NUL, yet the handler gets only "cut".
  ASSERT_TRUE(server.SendToNewest(std::string("cut\0here", 8)));
  EXPECT_EQ(received.WaitFor(2), (std::vector<std::string>{limit, "cut"}));
  // One byte over the limit makes the channel drop the connection, which happens asynchronously,
  // hence Eventually.
  ASSERT_TRUE(server.SendToNewest(limit + "x"));
  EXPECT_TRUE(Eventually([&] { return !channel->IsConnected(); }));
  EXPECT_FALSE(channel->Send("lost"));
  // No third message reaches the handler, and "lost" never reached the server.
  EXPECT_EQ(received.WaitFor(3, 100).size(), 2u);
  EXPECT_EQ(server.WaitForMessages(1, 100).size(), 0u);
}

TEST_F(ResultsIpcChannelTest, AWindowInstanceThatGoesAwayLeavesTheChannelDisconnected) {
  MessageTestServer server(pipePath);
  auto channel = CreateResultsIpcChannel(kResultsPipeName);
  ASSERT_TRUE(channel->Connect());
  ASSERT_EQ(server.WaitForConnections(1), 1u);
  // Closing from the server side is also noticed asynchronously.
  server.CloseClients();
  EXPECT_TRUE(Eventually([&] { return !channel->IsConnected(); }));
  EXPECT_FALSE(channel->Send("lost"));
}

TEST_F(ResultsIpcChannelTest, DisconnectReturnsPromptlyFromASilentWindowInstance) {
  MessageTestServer server(pipePath);
  auto channel = CreateResultsIpcChannel(kResultsPipeName);
  ASSERT_TRUE(channel->Connect());
  ASSERT_EQ(server.WaitForConnections(1), 1u);
  Clock::time_point start = Clock::now();
  // The server never answers, so this also shows that Disconnect doesn't wait on a reply.
  channel->Disconnect();
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(200));
  EXPECT_FALSE(channel->IsConnected());
  EXPECT_EQ(server.WaitForClosed(1), 1u);
  channel->Disconnect();  // twice is harmless
}

TEST_F(ResultsIpcChannelTest, DestroyingAChannelOpensAndClosesOneWakeConnection) {
  MessageTestServer server(pipePath);
  // Even a never-connected channel opens one connection when destroyed.
  CreateResultsIpcChannel(kResultsPipeName).reset();  // never connected
  EXPECT_EQ(server.WaitForConnections(1), 1u);
  auto channel = CreateResultsIpcChannel(kResultsPipeName);
  ASSERT_TRUE(channel->Connect());
  channel.reset();
  // The three are the first channel's wake connection, the second's real connection and its wake
  // connection.
  EXPECT_EQ(server.WaitForConnections(3), 3u);
  EXPECT_EQ(server.WaitForClosed(3), 3u);
  // The wake connections carry no message.
  EXPECT_TRUE(server.WaitForMessages(1, 100).empty());
}

}  // namespace
}  // namespace Tarnwell
