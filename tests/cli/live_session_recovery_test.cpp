// tarnwell-cli --live and the broker when things go wrong: the broker killed or stopped under
// two consoles, a rejoin that fails, consoles whose runtime folders differ, and what a broker
// leaves behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "cli/collab_sandbox.h"
#include "cli/interactive_process.h"
#include "cli/live_mode.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using TestKit::CollabSandbox;
using TestKit::CountOf;
using TestKit::InteractiveProcess;
using TestKit::kBrokerProgram;
using TestKit::kCliProgram;
using TestKit::kLiveConnected;
using TestKit::ReadFile;

const std::string kLost = "[Collab] Connection to the broker lost\n";

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

size_t BrokerSocketsIn(const std::string& folder) {
  size_t count = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.path().filename().string().starts_with("Tarnwell_Collab_")) ++count;
  return count;
}

TEST(LiveRecoveryTest, ALostBrokerIsSaidAtOnceAndBothConsolesRejoinOneNewBroker) {
  for (int signal : {SIGKILL, SIGTERM}) {
    SCOPED_TRACE(signal == SIGKILL ? "kill -9" : "SIGTERM");
    CollabSandbox collab;
    InteractiveProcess first({kCliProgram, "--live"});
    ASSERT_TRUE(first.WaitForOutput(kLiveConnected)) << first.ErrorOutput();
    CollabSessionInfo session = collab.WaitForSession();
    InteractiveProcess second({kCliProgram, "--live"});
    ASSERT_TRUE(second.WaitForOutput(kLiveConnected)) << second.ErrorOutput();
    ASSERT_TRUE(collab.WaitForLog("; 2 connected"));

    const size_t firstMark = first.Output().size();
    const size_t secondMark = second.Output().size();
    Clock::time_point killed = Clock::now();
    ASSERT_EQ(::kill(session.brokerPid, signal), 0);
    EXPECT_TRUE(first.WaitForOutput(kLost, firstMark, 1000)) << first.Output().substr(firstMark);
    EXPECT_TRUE(second.WaitForOutput(kLost, secondMark, 1000)) << second.Output().substr(secondMark);
    EXPECT_LT(Clock::now() - killed, std::chrono::seconds(1));

    // Each joins again once, a second later; the one that starts a broker first is joined by the other.
    ASSERT_TRUE(first.WaitForOutput("[Collab] Reconnected.\n", firstMark)) << first.ErrorOutput();
    ASSERT_TRUE(second.WaitForOutput("[Collab] Reconnected.\n", secondMark)) << second.ErrorOutput();
    CollabSessionInfo rejoined = collab.WaitForSession(session.brokerPid);
    ASSERT_TRUE(collab.WaitForLog("; 2 connected", 2)) << collab.LogText();  // both in the new broker
    first.Write("still here\n");
    EXPECT_TRUE(second.WaitForOutput("] [CLI] still here\n> ", secondMark)) << second.Output().substr(secondMark);
    CollabSessionInfo after;
    ASSERT_TRUE(collab.ReadSession(after));
    EXPECT_EQ(after.brokerPid, rejoined.brokerPid);
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_EQ(second.Wait(), 0);
  }
}

TEST(LiveRecoveryTest, ARejoinThatFailsEndsTheModeWithThreeAndNoChatLooksSent) {
  CollabSandbox collab;
  // A console without the broker program beside it cannot start a new broker.
  const std::string lonely = collab / "bin/tarnwell-cli";
  fs::create_directories(collab / "bin");
  fs::copy_file(kCliProgram, lonely);
  InteractiveProcess broker({kBrokerProgram});
  CollabSessionInfo session = collab.WaitForSession();
  InteractiveProcess console({lonely, "--live"});
  ASSERT_TRUE(console.WaitForOutput(kLiveConnected)) << console.ErrorOutput();

  broker.Kill();
  EXPECT_EQ(broker.Wait(), -1);
  ASSERT_TRUE(console.WaitForOutput(kLost, 0, 1000)) << console.Output();
  console.Write("anyone?\n/status\n");
  // The rejoin is tried a second after the loss; a loaded machine may take a while longer.
  EXPECT_EQ(console.Wait(15000, false), kLiveConnectionFailed);
  EXPECT_EQ(CountOf(console.Output(), "[CLI] anyone?"), 0u) << console.Output();
  EXPECT_NE(console.ErrorOutput().find("[Collab] Could not reconnect to the broker.\n"), std::string::npos)
      << console.ErrorOutput();
}

// A console whose XDG_RUNTIME_DIR differs from the others' (after su or ssh) joins the live
// broker at its socket, or refuses with the reason when that socket is not safely this user's.
TEST(LiveRecoveryTest, ConsolesOfTwoRuntimeFoldersShareOneBroker) {
  CollabSandbox collab;
  InteractiveProcess first({kCliProgram, "--live"});
  ASSERT_TRUE(first.WaitForOutput(kLiveConnected)) << first.ErrorOutput();
  CollabSessionInfo session = collab.WaitForSession();
  const std::string announced = ReadFile(collab.SessionFilePath());

  fs::create_directories(collab / "runtime-2");
  fs::permissions(collab / "runtime-2", fs::perms::owner_all);
  TestKit::ScopedEnv otherRuntime("XDG_RUNTIME_DIR", (collab / "runtime-2").c_str());
  InteractiveProcess second({kCliProgram, "--live"});
  ASSERT_TRUE(second.WaitForOutput(kLiveConnected)) << second.ErrorOutput();
  EXPECT_TRUE(collab.WaitForLog("; 2 connected")) << collab.LogText();
  second.Write("from the other folder\n");
  EXPECT_TRUE(first.WaitForOutput("] [CLI] from the other folder\n> ")) << first.Output();
  EXPECT_EQ(ReadFile(collab.SessionFilePath()), announced);
  EXPECT_EQ(CountOf(collab.LogText(), "CollabBroker: Serving session"), 1u) << collab.LogText();

  // The broker's folder opened to the group: its socket is no longer only this user's.
  const std::string brokerFolder = fs::path(session.pipeName).parent_path().string();
  fs::permissions(brokerFolder, fs::perms::group_read | fs::perms::group_exec, fs::perm_options::add);
  InteractiveProcess third({kCliProgram, "--live"});
  EXPECT_EQ(third.Wait(5000, false), kLiveConnectionFailed);
  EXPECT_NE(third.ErrorOutput().find("[Collab] The live session's broker listens at " + session.pipeName +
                                     ", which is not a private socket of this user; not joining it.\n"),
            std::string::npos)
      << third.ErrorOutput();
  EXPECT_EQ(ReadFile(collab.SessionFilePath()), announced);
  EXPECT_EQ(CountOf(collab.LogText(), "CollabBroker: Serving session"), 1u) << collab.LogText();
  fs::permissions(brokerFolder, fs::perms::owner_all);
  EXPECT_EQ(first.Wait(), 0);
  EXPECT_EQ(second.Wait(), 0);
}

TEST(LiveRecoveryTest, ABrokerRemovesWhatAKilledOneLeftAndLeavesNothingItself) {
  CollabSandbox collab;
  InteractiveProcess killed({kBrokerProgram});
  CollabSessionInfo first = collab.WaitForSession();
  EXPECT_EQ(ModeOf(collab.BrokerLogPath()), 0600u);
  EXPECT_FALSE(fs::exists(collab.LockFilePath()));
  killed.Kill();
  EXPECT_EQ(killed.Wait(), -1);
  ASSERT_TRUE(fs::exists(first.pipeName)) << "a killed broker leaves its socket";
  ASSERT_EQ(::chmod(collab.BrokerLogPath().c_str(), 0644), 0);  // as an earlier version wrote it

  InteractiveProcess broker({kBrokerProgram});
  CollabSessionInfo second = collab.WaitForSession(first.brokerPid);
  EXPECT_FALSE(fs::exists(first.pipeName));
  EXPECT_TRUE(collab.WaitForLog("CollabBroker: Removed the socket of a broker that has ended: " + first.pipeName))
      << collab.LogText();
  EXPECT_EQ(ModeOf(collab.BrokerLogPath()), 0600u);

  ASSERT_EQ(::kill(second.brokerPid, SIGTERM), 0);
  EXPECT_EQ(broker.Wait(3000), 0);
  const std::string runtime = fs::path(second.pipeName).parent_path().string();
  EXPECT_EQ(BrokerSocketsIn(runtime), 0u);
  EXPECT_FALSE(fs::exists(collab.SessionFilePath()));
  EXPECT_FALSE(fs::exists(collab.LockFilePath()));
}

}  // namespace
}  // namespace Tarnwell
