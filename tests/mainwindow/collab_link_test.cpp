// The window's link to the collaboration session, against a broker of the test's own.
#include "mainwindow/model/collab_link.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "cli/cli_test_support.h"
#include "cli/collab_session.h"
#include "support/message_test_server.h"
#include "support/private_user_folders.h"

namespace Tarnwell {
namespace {

using TestKit::CliSandbox;
using TestKit::Eventually;
using TestKit::MessageTestServer;

// gtest takes ownership of the PrivateUserFolders environment and runs its setup before the first
// test of the binary. The pointer is kept only so that the registration happens during static
// initialisation.
const auto* const kUserFolders = ::testing::AddGlobalTestEnvironment(new TestKit::PrivateUserFolders);

// What the link reported, in order.
class Reports {
 public:
  // The link gets two callbacks: connection changes are recorded as "connected" or "disconnected",
  // and each message is recorded as "message " followed by its text. Both lambdas capture this, so
  // a link holding them must not outlive the Reports object. In the fixture each link is a local
  // of the test body and is destroyed first.
  CollabLink::Callbacks Callbacks() {
    return {[this](bool connected) { Add(connected ? "connected" : "disconnected"); },
            [this](const std::string& message) { Add("message " + message); }};
  }
  // The copy is taken under the same mutex that Add uses, so a test can read it while callbacks
  // are still appending.
  std::vector<std::string> Seen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
  }
  // Waits through Eventually, with a limit of 5000, until at least count reports have arrived. It
  // checks only the count; tests compare the content separately with Seen.
  bool Has(size_t count) { return Eventually([&] { return Seen().size() >= count; }, 5000); }

 private:
  void Add(std::string report) {
    std::lock_guard<std::mutex> lock(mutex_);
    seen_.push_back(std::move(report));
  }
  std::mutex mutex_;
  std::vector<std::string> seen_;
};

// Each test gets a fresh sandbox and an empty report list. The sandbox supplies the data folder
// where Announce writes the session file.
class CollabLinkTest : public testing::Test {
 protected:
  // The pipe name is pasted into the JSON text without escaping, so it must not contain quotes or
  // backslashes. The chmod restricts the file to its owner.
  void Announce(const std::string& pipe) {
    const std::string file = sandbox / "data/Tarnwell/collab_session.json";
    TestKit::WriteFile(file, R"({"session_id":"s","pipe_name":")" + pipe + R"(","broker_pid":0})");
    ::chmod(file.c_str(), 0600);
  }
  // The session is built with a path inside the sandbox where nothing exists. The second test
  // relies on this when it says there is no broker program.
  std::shared_ptr<CollabSession> NewSession() { return std::make_shared<CollabSession>(sandbox / "no/broker"); }

  CliSandbox sandbox;
  Reports reports;
};

TEST_F(CollabLinkTest, JoinsReportsMessagesAndRejoinsAfterTheBrokerIsLost) {
  MessageTestServer broker(RuntimeSocketPath("broker"));
  Announce(broker.Path());
  auto session = NewSession();
  // The last argument is 300 ms. The rejoin after CloseClients has to happen within the wait in
  // Has.
  CollabLink link(session, "GUI", reports.Callbacks(), std::chrono::milliseconds(300));
  link.Start();
  ASSERT_TRUE(reports.Has(1));
  // The first thing the broker receives is a HELLO carrying the role passed to the link.
  EXPECT_EQ(broker.WaitForMessages(1), std::vector<std::string>{R"({"type":"HELLO","role":"GUI"})"});
  // The broker pushes a message to the newest client. The link must pass it on as the second
  // report.
  ASSERT_TRUE(broker.SendToNewest(R"({"type":"GET_STATE"})"));
  ASSERT_TRUE(reports.Has(2));

  broker.CloseClients();  // the broker's going is reported at once, the rejoin follows
  ASSERT_TRUE(reports.Has(4));
  EXPECT_EQ(reports.Seen(), (std::vector<std::string>{"connected", "message {\"type\":\"GET_STATE\"}", "disconnected",
                                                      "connected"}));
  // Exactly two connections means one join and one rejoin. No extra attempts were made while the
  // link was already connected.
  EXPECT_EQ(broker.WaitForConnections(2), 2u);
  EXPECT_TRUE(session->IsConnected());

  link.Stop();
  EXPECT_FALSE(session->IsConnected());
  broker.SendToNewest(R"({"type":"CHAT_MESSAGE"})");
  // For 300 after Stop, the count must stay at four, even though the broker still sends.
  EXPECT_FALSE(Eventually([&] { return reports.Seen().size() > 4; }, 300)) << "nothing after Stop";
}

TEST_F(CollabLinkTest, WithoutABrokerItSaysSoOnceAndKeepsTrying) {
  auto session = NewSession();  // no session file and no broker program
  CollabLink link(session, "GUI", reports.Callbacks(), std::chrono::milliseconds(100));
  link.Start();
  ASSERT_TRUE(reports.Has(1));
  // Over about four periods of 100, repeated failed attempts add no second "disconnected".
  EXPECT_FALSE(Eventually([&] { return reports.Seen().size() > 1; }, 400)) << "failed attempts are not repeated";
  MessageTestServer broker(RuntimeSocketPath("late"));
  // The broker appears after Start. The link must find it on a later attempt without being
  // restarted.
  Announce(broker.Path());
  ASSERT_TRUE(reports.Has(2));
  EXPECT_EQ(reports.Seen(), (std::vector<std::string>{"disconnected", "connected"}));
}

TEST(CollabJoinAtStartTest, TheSettingSwitchesTheJoiningOff) {
  EXPECT_TRUE(JoinsCollabSessionAtStart());
  {
    // The off setting is scoped to this block, so it no longer applies when the "1" setting is
    // made below.
    TestKit::ScopedSetting off(kJoinAtStartSetting, "0");
    EXPECT_FALSE(JoinsCollabSessionAtStart());
  }
  TestKit::ScopedSetting on(kJoinAtStartSetting, "1");
  EXPECT_TRUE(JoinsCollabSessionAtStart());
}

}  // namespace
}  // namespace Tarnwell
