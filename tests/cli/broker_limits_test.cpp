// The broker's limits against peers that misbehave: connections that never introduce
// themselves, and a --live console that falls behind a flood.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <memory>
#include <vector>

#include "cli/collab_sandbox.h"
#include "cli/interactive_process.h"
#include "cli/live_mode.h"

namespace Tarnwell {
namespace {

using Clock = std::chrono::steady_clock;
using TestKit::CollabSandbox;
using TestKit::InteractiveProcess;
using TestKit::kBrokerProgram;
using TestKit::kCliProgram;
using TestKit::kLiveConnected;
using TestKit::MessageOfSize;
using TestKit::RawParticipant;

// The broker lets at most 64 connections wait for HELLO. Of 100 silent connections, the 36 beyond
// that are closed at once and the rest after five seconds, while joined participants keep being
// served.
TEST(BrokerLimitsTest, SilentConnectionsWaitAtMostFiveSecondsAndSixtyFourAtOnce) {
  CollabSandbox collab;
  InteractiveProcess broker({kBrokerProgram});
  CollabSessionInfo session = collab.WaitForSession();
  std::unique_ptr<RawParticipant> member = collab.Join(session, "MEMBER", 1);
  std::unique_ptr<RawParticipant> other = collab.Join(session, "OTHER", 2);

  std::vector<std::unique_ptr<RawParticipant>> silent;
  Clock::time_point opened = Clock::now();
  for (int i = 0; i < 100; ++i) {
    silent.push_back(std::make_unique<RawParticipant>(session.pipeName));
    ASSERT_TRUE(silent.back()->IsOpen()) << i;
  }
  // The 36 beyond the 64 that may wait are closed at once.
  auto closedByNow = [&] {
    size_t closed = 0;
    // A wait of 0 only checks, without blocking.
    for (auto& peer : silent) closed += peer->EndedByBroker(0) ? 1 : 0;
    return closed;
  };
  EXPECT_TRUE(TestKit::Eventually([&] { return closedByNow() >= 36; }, 3000));
  // Exactly 36: the 64 waiting connections are not closed early.
  EXPECT_EQ(closedByNow(), 36u);
  EXPECT_TRUE(collab.WaitForLog("connection(s): 64 connections wait for HELLO already")) << collab.LogText();

  // The participants are served meanwhile.
  ASSERT_TRUE(member->Send(R"({"type":"CHAT_MESSAGE","text":"served"})"));
  EXPECT_EQ(other->Next(), R"({"type":"CHAT_MESSAGE","text":"served"})");

  size_t closedLater = 0;
  // Each peer is given up to 8000 ms to be closed.
  for (auto& peer : silent) closedLater += peer->EndedByBroker(8000) ? 1 : 0;
  EXPECT_EQ(closedLater, 100u);
  // At least 4500 ms since the connections opened shows the 64 were held for about the five-second
  // limit, with some slack.
  EXPECT_GE(Clock::now() - opened, std::chrono::milliseconds(4500));
  // One timeout line for each of the 64.
  EXPECT_TRUE(collab.WaitForLog(": no HELLO within 5 s", 64)) << collab.LogText();
  ASSERT_TRUE(member->Send(R"({"type":"CHAT_MESSAGE","text":"still served"})"));
  EXPECT_EQ(other->Next(), R"({"type":"CHAT_MESSAGE","text":"still served"})");
}

TEST(BrokerLimitsTest, AConsoleThatFallsBehindIsToldWhyAndEndsWithThree) {
  CollabSandbox collab;
  InteractiveProcess console({kCliProgram, "--live"});
  ASSERT_TRUE(console.WaitForOutput(kLiveConnected)) << console.ErrorOutput();
  CollabSessionInfo session = collab.WaitForSession();
  std::unique_ptr<RawParticipant> flood = collab.Join(session, "FLOOD", 2);

  // Stopped, the console reads nothing; what waits for it grows past the broker's queue.
  console.Signal(SIGSTOP);
  // Sends up to 120 messages of 60000 bytes, stopping early once the broker logs the overflow.
  for (int n = 0; n < 120 && !collab.LogHas("too many messages wait for it"); ++n)
    ASSERT_TRUE(flood->Send(MessageOfSize(60000, "BULK")));
  // Participant 1 is the console, which joined as CLI.
  ASSERT_TRUE(collab.WaitForLog("CollabBroker: Disconnected participant 1 (CLI): too many messages wait for it"))
      << collab.LogText();
  // Once resumed, the console reads the broker's reason for the disconnect.
  console.Signal(SIGCONT);

  EXPECT_TRUE(console.WaitForOutput(
      "\r[Collab] Disconnected by the broker: too many messages waited for this participant to read them\n"))
      << console.Output().substr(console.Output().size() > 2000 ? console.Output().size() - 2000 : 0);
  // The console exits with kLiveConnectionFailed within 5000 ms.
  EXPECT_EQ(console.Wait(5000, false), kLiveConnectionFailed);
}

}  // namespace
}  // namespace Tarnwell
