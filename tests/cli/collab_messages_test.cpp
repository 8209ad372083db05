/*
 * Checks, byte for byte, the JSON messages that CollabSession sends. A MessageTestServer plays the
 * broker at a socket path written into the sandboxed session file. The session joins as CLI, and
 * Sent() collects what the server received. Sent skips the first message, the HELLO, and turns
 * each HH:MM:SS time stamp into T, so the expected strings can be literal. Each test makes one or
 * a few session calls and compares the result, covering envelope order, string escaping, the
 * inline results limit and how long diffs are cut.
 */
#include <gtest/gtest.h>

#include <regex>

#include "cli/cli_test_support.h"
#include "cli/collab_session.h"
#include "platform/message_socket.h"
#include "support/message_test_server.h"

namespace Tarnwell {
namespace {

using TestKit::CliSandbox;
using TestKit::MessageTestServer;
using TestKit::WriteFile;

// A session joined as "CLI" to a listener standing in for the broker; Sent() returns the
// messages after HELLO with every time stamp replaced by "T".
class CollabMessagesTest : public testing::Test {
 protected:
  // The file is written before Start so that the session finds the listener's path in it.
  void SetUp() override {
    WriteFile(sandbox / "data/Tarnwell/collab_session.json",
              R"({"session_id": "s", "pipe_name": ")" + broker.Path() + R"(", "broker_pid": 0})");
    ASSERT_TRUE(session.Start("CLI"));
  }

  std::vector<std::string> Sent(size_t count) {
    // count + 1 because the first message received is HELLO, which the loop skips at index 0.
    std::vector<std::string> all = broker.WaitForMessages(count + 1);
    std::vector<std::string> sent;
    for (size_t i = 1; i < all.size(); ++i)
      sent.push_back(std::regex_replace(all[i], std::regex(R"re("ts":"\d\d:\d\d:\d\d")re"), R"("ts":"T")"));
    return sent;
  }
  std::string Last() { return Sent(1).back(); }

  CliSandbox sandbox;
  // Members are built in declaration order, so the sandbox and the listener exist before session
  // is constructed, and session is destroyed before them.
  MessageTestServer broker{RuntimeSocketPath("broker")};
  CollabSession session{sandbox / "no-broker"};
};

TEST_F(CollabMessagesTest, TheEnvelopeComesFirstAndEndsAfterTsWithoutPayload) {
  // With an empty payload the envelope ends after ts; a payload is appended after a comma.
  ASSERT_TRUE(session.Send(session.BuildEnvelope("PING", "")));
  ASSERT_TRUE(session.Send(session.BuildEnvelope("PING", "\"n\":1")));
  EXPECT_EQ(Sent(2), (std::vector<std::string>{R"({"type":"PING","sender":"CLI","ts":"T"})",
                                               R"({"type":"PING","sender":"CLI","ts":"T","n":1})"}));
}

TEST_F(CollabMessagesTest, ChatTextIsEscapedControlBytesIncluded) {
  ASSERT_TRUE(session.SendChat("say \"hi\"\\\t\n\r\f\x01 ok"));
  EXPECT_EQ(Last(), R"({"type":"CHAT_MESSAGE","sender":"CLI","ts":"T","text":"say \"hi\"\\\t\n\r\f\u0001 ok"})");
}

TEST_F(CollabMessagesTest, ComparisonStartedListsSourcesAndFlags) {
  ASSERT_TRUE(session.SendComparisonStarted({"/a", "b \"c\""}, true, false));
  ASSERT_TRUE(session.SendComparisonStarted({}, false, true));
  EXPECT_EQ(Sent(2),
            (std::vector<std::string>{
                R"({"type":"COMPARISON_STARTED","sender":"CLI","ts":"T","sources":["/a","b \"c\""],"deep_compare":true,"recursive":false})",
                R"({"type":"COMPARISON_STARTED","sender":"CLI","ts":"T","sources":[],"deep_compare":false,"recursive":true})"}));
}

TEST_F(CollabMessagesTest, ComparisonResultsTravelInlineUpToTheLimit) {
  // Two brackets and two quotes add 4 bytes, so atLimit is exactly the limit of 51200 bytes, and
  // overLimit is one byte more.
  std::string atLimit = "[\"" + std::string(CollabSession::kMaxInlineResultsBytes - 4, 'r') + "\"]";
  ASSERT_EQ(atLimit.size(), 51200u);
  std::string overLimit = "[\"" + std::string(CollabSession::kMaxInlineResultsBytes - 3, 'r') + "\"]";
  const std::string head = R"({"type":"COMPARISON_COMPLETE","sender":"CLI","ts":"T","sources":["a","b"],)"
                           R"("stats":{"identical":3,"different":2,"missing":1})";
  ASSERT_TRUE(session.SendComparisonComplete({"a", "b"}, 3, 2, 1, atLimit));
  // Over the limit, results_inline is false and no results member is sent; with empty results,
  // both members are left out.
  ASSERT_TRUE(session.SendComparisonComplete({"a", "b"}, 3, 2, 1, overLimit));
  ASSERT_TRUE(session.SendComparisonComplete({"a", "b"}, 3, 2, 1, ""));
  EXPECT_EQ(Sent(3), (std::vector<std::string>{head + R"(,"results_inline":true,"results":)" + atLimit + "}",
                                               head + R"(,"results_inline":false})", head + "}"}));
}

TEST_F(CollabMessagesTest, LongDiffsAreCutWithAMarker) {
  // A diff of exactly kMaxDiffBytes is sent whole; one byte more cuts it to kMaxDiffBytes and
  // appends the marker, whose newline appears escaped as \n.
  std::string whole(CollabSession::kMaxDiffBytes, 'd');
  ASSERT_TRUE(session.SendFileOpened("src/a.txt", whole));
  ASSERT_TRUE(session.SendFileOpened("src/a.txt", whole + "e"));
  const std::string head = R"({"type":"FILE_OPENED","sender":"CLI","ts":"T","file":"src/a.txt","diff":")";
  EXPECT_EQ(Sent(2), (std::vector<std::string>{head + whole + "\"}",
                                               head + whole + R"(\n[... diff truncated ...]"})"}));
}

TEST_F(CollabMessagesTest, ACutInsideACharacterStillGivesValidText) {
  // The cut falls after the first byte of the two-byte é; that lone byte is sent as U+FFFD (EF BF
  // BD), followed by the marker.
  std::string diff = std::string(CollabSession::kMaxDiffBytes - 1, 'd') + "\xc3\xa9";  // é split by the cut
  ASSERT_TRUE(session.SendFileOpened("f", diff));
  EXPECT_NE(Last().find(std::string(CollabSession::kMaxDiffBytes - 1, 'd') + "\xef\xbf\xbd\\n[... diff truncated"),
            std::string::npos);
}

}  // namespace
}  // namespace Tarnwell
