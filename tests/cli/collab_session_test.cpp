/*
 * Tests CollabSession: joining a broker named in the session file, passing incoming messages to a
 * handler, disconnecting, and falling back to starting a broker program. Most tests run a
 * MessageTestServer at the runtime broker socket and write the session JSON with mode 0600. Each
 * session gets a broker path where no file exists, so any start attempt fails with "Broker exe not
 * found" in the log. That log line shows whether a file was refused or stale. FakeBrokerTest
 * instead runs a scripted broker that writes the session file itself, and ends each broker it read
 * from that file when the test finishes.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "cli/cli_test_support.h"
#include "cli/collab_session.h"
#include "core/json_reader.h"
#include "platform/message_socket.h"
#include "support/log_capture.h"
#include "support/message_test_server.h"

namespace Tarnwell {
namespace {

using TestKit::CliSandbox;
using TestKit::Eventually;
using TestKit::LogCapture;
using TestKit::MessageCollector;
using TestKit::MessageTestServer;
using TestKit::ReadFile;
using TestKit::ScopedEnv;
using TestKit::WriteFile;
using Clock = std::chrono::steady_clock;

// Adjacent string literals join at compile time, so this is the fake broker script's path under
// the source tree.
const std::string kFakeBroker = TARNWELL_SOURCE_DIR "/tests/cli/fake_collab_broker.py";

// The id of a process that has ended and been reaped.
pid_t EndedProcessId() {
  // The child exits at once and the parent reaps it, so the returned id names no running process;
  // tests use it as a stale broker_pid.
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

// A CliSandbox, a LogCapture and helpers that write the session file the session reads at Start.
class CollabSessionTest : public testing::Test {
 protected:
  std::string SessionFile() const { return sandbox / "data/Tarnwell/collab_session.json"; }
  // The default 0600 gives only the owner read and write; tests pass 0620 or 0602 to make the file
  // group- or world-writable. chmod runs after the write so the mode is exact whatever the file
  // was created with.
  void WriteSessionFile(const std::string& json, mode_t mode = 0600) {
    WriteFile(SessionFile(), json);
    ::chmod(SessionFile().c_str(), mode);
  }
  // The pid is pasted in unquoted, so callers can also pass text that is not a plain number, such
  // as "\"0\"" or "1.5". For example, SessionJson(p, "42") gives {"session_id": "s-1",
  // "pipe_name": "<p>", "broker_pid": 42}.
  std::string SessionJson(const std::string& pipe, const std::string& pid = "0") {
    return R"({"session_id": "s-1", "pipe_name": ")" + pipe + R"(", "broker_pid": )" + pid + "}";
  }
  // No file is ever written here, so a spawn attempt logs "Broker exe not found" and fails.
  std::string MissingBroker() const { return sandbox / "bin/Tarnwell-Broker"; }

  CliSandbox sandbox;
  LogCapture log;
  // The socket the tests listen on and name in the session file.
  std::string brokerPipe = RuntimeSocketPath("broker");
  const std::string kHello = R"({"type":"HELLO","role":"CLI"})";
};

// A broker_pid of 0, this test's own pid, or no pid at all each lets the session join the
// listening broker rather than start one.
TEST_F(CollabSessionTest, AnAnnouncedBrokerIsJoinedWithHelloFirst) {
  MessageTestServer broker(brokerPipe);
  // Each pass overwrites the session file and opens a fresh session against the same server.
  for (const std::string& pid : {std::string("0"), std::to_string(::getpid())}) {
    WriteSessionFile(SessionJson(brokerPipe, pid));
    CollabSession session(MissingBroker());
    ASSERT_TRUE(session.Start("CLI")) << pid;
    EXPECT_TRUE(session.IsConnected());
    EXPECT_EQ(session.SessionId(), "s-1");
    EXPECT_EQ(session.ParticipantName(), "CLI");
  }
  WriteSessionFile(R"({"session_id": "s-2", "pipe_name": ")" + brokerPipe + "\"}");  // no pid: no liveness test
  CollabSession session(MissingBroker());
  ASSERT_TRUE(session.Start("CLI"));
  EXPECT_EQ(session.SessionId(), "s-2");
  // Three sessions connected, and each sent exactly one HELLO, in CLI role, as its first message.
  EXPECT_EQ(broker.WaitForMessages(3), (std::vector<std::string>{kHello, kHello, kHello}));
  EXPECT_EQ(log.Count("Broker exe not found"), 0u);
}

// Messages of up to kMaxMessageBytes bytes reach the handler in order; one byte more ends the
// connection.
TEST_F(CollabSessionTest, IncomingMessagesReachTheHandlerUntilAnOversizeOne) {
  MessageTestServer broker(brokerPipe);
  WriteSessionFile(SessionJson(brokerPipe));
  CollabSession session(MissingBroker());
  MessageCollector received;
  session.SetMessageHandler(received.Handler());
  ASSERT_TRUE(session.Start("CLI"));
  ASSERT_EQ(broker.WaitForMessages(1).size(), 1u);
  std::string limit(CollabSession::kMaxMessageBytes, 'x');
  ASSERT_TRUE(broker.SendToNewest("{\"type\":\"WELCOME\"}"));
  // Twelve bytes with a NUL after {"a":1}; the handler is expected to receive only the text before
  // the NUL.
  ASSERT_TRUE(broker.SendToNewest(std::string("{\"a\":1}\0tail", 12)));
  // Exactly at the limit, so it must still be delivered.
  ASSERT_TRUE(broker.SendToNewest(limit));
  EXPECT_EQ(received.WaitFor(3), (std::vector<std::string>{"{\"type\":\"WELCOME\"}", "{\"a\":1}", limit}));
  // One byte over the limit; the session is expected to drop the connection and log a warning.
  ASSERT_TRUE(broker.SendToNewest(limit + "x"));
  EXPECT_TRUE(Eventually([&] { return !session.IsConnected(); }));
  EXPECT_TRUE(log.HasLine("WARNING", "CollabSession: Broker disconnected"));
  EXPECT_FALSE(session.Send("{\"type\":\"GET_STATE\"}"));
  // A short wait for a fourth message still finds three, so nothing after the oversize message was
  // delivered.
  EXPECT_EQ(received.WaitFor(4, 100).size(), 3u);
}

TEST_F(CollabSessionTest, TheHandlerMayAnswerFromTheReaderThread) {
  MessageTestServer broker(brokerPipe);
  WriteSessionFile(SessionJson(brokerPipe));
  CollabSession session(MissingBroker());
  ASSERT_TRUE(session.Start("CLI"));
  // The handler is installed after Start and calls Send from inside the callback on the reader
  // thread. The expected "re:ping" shows this neither blocks nor loses the reply.
  session.SetMessageHandler([&](const std::string& message) { session.Send("re:" + message); });
  ASSERT_EQ(broker.WaitForMessages(1).size(), 1u);
  ASSERT_TRUE(broker.SendToNewest("ping"));
  EXPECT_EQ(broker.WaitForMessages(2), (std::vector<std::string>{kHello, "re:ping"}));
}

TEST_F(CollabSessionTest, ABrokerThatGoesAwayLeavesTheSessionDisconnected) {
  MessageTestServer broker(brokerPipe);
  WriteSessionFile(SessionJson(brokerPipe));
  CollabSession session(MissingBroker());
  ASSERT_TRUE(session.Start("CLI"));
  ASSERT_EQ(broker.WaitForMessages(1).size(), 1u);
  // Closing the server side of every connection makes the session's reader see end of stream.
  broker.CloseClients();
  EXPECT_TRUE(Eventually([&] { return !session.IsConnected(); }));
  EXPECT_FALSE(session.Send("{}"));
  EXPECT_FALSE(session.SendChat("hello"));
  // Exactly one of the two lines is logged: either the reader noticed the close first or the first
  // failed Send did.
  EXPECT_EQ(log.Count("CollabSession: Broker disconnected") + log.Count("Send failed"), 1u);
}

// Disconnect must end the reader within 200 ms, may be called again, and logs nothing even on a
// session never started.
TEST_F(CollabSessionTest, DisconnectIsPromptAndRepeatable) {
  MessageTestServer broker(brokerPipe);
  WriteSessionFile(SessionJson(brokerPipe));
  CollabSession session(MissingBroker());
  ASSERT_TRUE(session.Start("CLI"));
  Clock::time_point start = Clock::now();
  session.Disconnect();
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(200));
  EXPECT_FALSE(session.IsConnected());
  // The server sees its one client close.
  EXPECT_EQ(broker.WaitForClosed(1), 1u);
  session.Disconnect();
  EXPECT_FALSE(session.Send("{}"));
  CollabSession neverStarted(MissingBroker());
  neverStarted.Disconnect();
  EXPECT_EQ(log.Count("CollabSession:"), 0u);
}

// With no session file, Start goes straight to the spawn path, which fails because the program is
// missing.
TEST_F(CollabSessionTest, AMissingBrokerProgramIsLoggedTwice) {
  CollabSession session(MissingBroker());
  EXPECT_FALSE(session.Start("CLI"));
  EXPECT_FALSE(session.IsConnected());
  EXPECT_TRUE(log.HasLine("ERROR", "CollabSession: Broker exe not found: " + MissingBroker()));
  EXPECT_TRUE(log.HasLine("ERROR", "CollabSession: Failed to spawn broker"));
  EXPECT_LT(log.Text().find("Broker exe not found"), log.Text().find("Failed to spawn broker"));
  // The connect warning is only logged when a valid session file named a pipe that could not be
  // reached.
  EXPECT_EQ(log.Count("Pipe connect failed"), 0u);  // no valid file: no warning
}

// Session files that must not be trusted: each leads to a start attempt instead.
TEST_F(CollabSessionTest, UntrustedOrStaleSessionFilesLeadToAStartAttempt) {
  // The server listens so that any wrongly accepted case would show up as a connection.
  MessageTestServer broker(brokerPipe);
  // A reaped pid, so the "stale pid" case names no live broker.
  const std::string ended = std::to_string(EndedProcessId());
  struct Case {
    const char* name;
    std::string json;
    mode_t mode;
    const char* logged;  // a warning that names why, or null
  };
  // Bad modes, a relative or shared pipe, a pid that is not a whole number within 32 bits
  // (4294967296 is 2^32), an empty session id and non-JSON text must each fall through to a start
  // attempt. Only some cases log a warning that names the reason.
  const Case cases[] = {
      {"stale pid", SessionJson(brokerPipe, ended), 0600, nullptr},
      {"group-writable", SessionJson(brokerPipe), 0620, "not a private file"},
      {"world-writable", SessionJson(brokerPipe), 0602, "not a private file"},
      {"relative pipe", SessionJson("broker"), 0600, "its pipe is not a private socket of this user"},
      {"nobody at a shared socket", SessionJson(sandbox / "shared/gone.sock"), 0600,
       "its pipe is not a private socket of this user"},
      {"pid as text", SessionJson(brokerPipe, "\"0\""), 0600, nullptr},
      {"fractional pid", SessionJson(brokerPipe, "1.5"), 0600, nullptr},
      {"pid beyond 32 bits", SessionJson(brokerPipe, "4294967296"), 0600, nullptr},
      {"empty session id", R"({"session_id": "", "pipe_name": ")" + brokerPipe + "\"}", 0600, nullptr},
      {"not JSON", "session_id pipe_name", 0600, nullptr},
  };
  for (const Case& c : cases) {
    // A capture per case so each case's log lines are checked alone.
    LogCapture caseLog;
    // Overwrites the file each pass with that case's mode.
    WriteSessionFile(c.json, c.mode);
    CollabSession session(MissingBroker());
    EXPECT_FALSE(session.Start("CLI")) << c.name;
    EXPECT_TRUE(caseLog.HasLine("ERROR", "Broker exe not found")) << c.name;
    if (c.logged) {
      EXPECT_TRUE(caseLog.HasLine("WARNING", c.logged)) << c.name;
    }
  }
  // The session file becomes a symlink to a 0600 file with valid content; the link is refused as
  // "not a private file".
  std::filesystem::remove(SessionFile());
  WriteFile(sandbox / "elsewhere.json", SessionJson(brokerPipe));
  ::chmod((sandbox / "elsewhere.json").c_str(), 0600);
  std::filesystem::create_symlink(sandbox / "elsewhere.json", SessionFile());
  CollabSession linked(MissingBroker());
  EXPECT_FALSE(linked.Start("CLI"));
  EXPECT_TRUE(log.HasLine("WARNING", "not a private file"));
  // No connection reaches the server within 100 ms, so none of the refused files led the session
  // to the socket.
  EXPECT_EQ(broker.WaitForConnections(1, 100), 0u);
}

// Another runtime folder of the same user (after su or ssh): its broker is joined when its
// socket can only be this user's, and never replaced by a second broker when it cannot.
TEST_F(CollabSessionTest, ABrokerOutsideTheRuntimeFolderIsJoinedOnlyAtAPrivateSocket) {
  // A 0700 folder lets only this user reach the socket inside it, so that broker is joined.
  std::filesystem::create_directories(sandbox / "private");
  ::chmod((sandbox / "private").c_str(), 0700);
  MessageTestServer elsewhere(sandbox / "private/broker.sock");
  WriteSessionFile(SessionJson(elsewhere.Path(), std::to_string(::getpid())));
  CollabSession joined(MissingBroker());
  ASSERT_TRUE(joined.Start("CLI"));
  EXPECT_EQ(elsewhere.WaitForMessages(1), std::vector<std::string>{kHello});
  // An empty refusal reason means the join was not refused.
  EXPECT_EQ(joined.RefusalReason(), "");

  std::filesystem::create_directories(sandbox / "shared");
  ::chmod((sandbox / "shared").c_str(), 0750);
  MessageTestServer shared(sandbox / "shared/broker.sock");
  const std::string announced = SessionJson(shared.Path(), std::to_string(::getpid()));
  WriteSessionFile(announced);
  CollabSession refused(MissingBroker());
  EXPECT_FALSE(refused.Start("CLI"));
  EXPECT_NE(refused.RefusalReason().find(shared.Path() + ", which is not a private socket of this user"),
            std::string::npos)
      << refused.RefusalReason();
  // A refused join does not fall back to spawning, the broker gets no message, and the session
  // file stays as written.
  EXPECT_EQ(log.Count("Broker exe not found"), 0u) << "no second broker is started";
  EXPECT_EQ(shared.WaitForMessages(1, 200).size(), 0u) << "nothing is said to it";
  EXPECT_EQ(ReadFile(SessionFile()), announced);
}

// The session file is valid and names a live pid, but no socket exists at the pipe path, so every
// connect attempt fails.
TEST_F(CollabSessionTest, ABrokerThatDoesNotAnswerCostsFiveAttempts) {
  WriteSessionFile(SessionJson(brokerPipe, std::to_string(::getpid())));  // valid, but nobody listens
  CollabSession session(MissingBroker());
  // The "[Diag]" line goes straight to standard error, not the log, so it is captured separately.
  testing::internal::CaptureStderr();
  Clock::time_point start = Clock::now();
  EXPECT_FALSE(session.Start("CLI"));
  auto elapsed = Clock::now() - start;
  std::string err = testing::internal::GetCapturedStderr();
  // The retries must take between 0.9 s and 3 s in all before Start gives up and tries to spawn.
  EXPECT_GE(elapsed, std::chrono::milliseconds(900));
  EXPECT_LT(elapsed, std::chrono::milliseconds(3000));
  // errno 2 is ENOENT, since nothing ever created the socket file.
  EXPECT_TRUE(log.HasLine("ERROR", "CollabSession: Cannot connect to pipe " + brokerPipe + " error 2"));
  EXPECT_EQ(err, "[Diag] ConnectToBroker failed: pipe=" + brokerPipe + " error=2\n");
  EXPECT_TRUE(log.HasLine("WARNING", "CollabSession: Pipe connect failed, spawning new broker..."));
  EXPECT_TRUE(log.HasLine("ERROR", "CollabSession: Failed to spawn broker"));
}

// Sessions against the fake broker program, which announces itself in the session file.
class FakeBrokerTest : public CollabSessionTest {
 protected:
  // SIGTERM to each pid read by AnnouncedBroker, so no fake broker outlives its test.
  ~FakeBrokerTest() override {
    // Stop every broker this test started; each announced itself in the session file.
    for (pid_t pid : brokers_) ::kill(pid, SIGTERM);
  }
  // The pid the session file names, remembered for the clean-up.
  pid_t AnnouncedBroker() {
    // Reads broker_pid as a JSON number and narrows it to pid_t.
    pid_t pid = static_cast<pid_t>(ParseJson(ReadFile(SessionFile())).Get("broker_pid").numberValue);
    brokers_.push_back(pid);
    return pid;
  }
  // The fake broker appends each message it receives to this file, one per line.
  std::vector<std::string> BrokerLog() { return TestKit::Lines(ReadFile(brokerLogPath)); }

  // Declared before logEnv so it is built first; logEnv stores its c_str() pointer.
  std::string brokerLogPath = sandbox / "broker.log";
  // Sets FAKE_BROKER_LOG for the test's lifetime so brokers started by the session write to the
  // sandbox.
  ScopedEnv logEnv{"FAKE_BROKER_LOG", brokerLogPath.c_str()};

 private:
  std::vector<pid_t> brokers_;
};

// A stale session file makes the first session start the fake broker, which rewrites the file with
// its own pid and a "fake-<pid>" session id.
TEST_F(FakeBrokerTest, AStaleSessionStartsABrokerThatOthersThenJoin) {
  WriteSessionFile(SessionJson(brokerPipe, std::to_string(EndedProcessId())));
  CollabSession first(kFakeBroker);
  MessageCollector firstReceived;
  first.SetMessageHandler(firstReceived.Handler());
  ASSERT_TRUE(first.Start("CLI"));
  // Records the new broker's pid for clean-up.
  pid_t broker = AnnouncedBroker();
  EXPECT_EQ(first.SessionId(), "fake-" + std::to_string(broker));
  EXPECT_EQ(firstReceived.WaitFor(1), std::vector<std::string>{R"({"type":"WELCOME"})"});
  // The broker log is written asynchronously, so wait until it has its first line.
  ASSERT_TRUE(Eventually([&] { return !BrokerLog().empty(); }));
  EXPECT_EQ(BrokerLog()[0], kHello);

  // A second participant finds the running broker and starts none.
  CollabSession second(MissingBroker());
  MessageCollector secondReceived;
  second.SetMessageHandler(secondReceived.Handler());
  ASSERT_TRUE(second.Start("GUI"));
  EXPECT_EQ(AnnouncedBroker(), broker);
  // The second session's first message, the WELCOME.
  ASSERT_EQ(secondReceived.WaitFor(1).size(), 1u);
  ASSERT_TRUE(first.SendChat("hi there"));
  // The second message it receives is the chat relayed by the broker.
  std::vector<std::string> relayed = secondReceived.WaitFor(2);
  ASSERT_EQ(relayed.size(), 2u);
  JsonValue chat = ParseJson(relayed[1]);
  EXPECT_EQ(chat.Get("type").AsString(), "CHAT_MESSAGE");
  EXPECT_EQ(chat.Get("sender").AsString(), "CLI");
  EXPECT_EQ(chat.Get("text").AsString(), "hi there");
  // The broker's log has exactly the two HELLOs and the chat.
  EXPECT_EQ(BrokerLog().size(), 3u);  // two HELLOs and the chat
}

// FAKE_BROKER_SILENT makes the fake broker write no session file; Start waits at least 1.9 s for
// it before failing.
TEST_F(FakeBrokerTest, ABrokerThatWritesNoSessionFileIsGivenUpOn) {
  ScopedEnv silent("FAKE_BROKER_SILENT", "1");
  CollabSession session(kFakeBroker);
  Clock::time_point start = Clock::now();
  EXPECT_FALSE(session.Start("CLI"));
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(1900));
  EXPECT_TRUE(log.HasLine("ERROR", "CollabSession: Broker didn't write session file in time"));
  EXPECT_TRUE(log.HasLine("ERROR", "CollabSession: Failed to spawn broker"));
}

// BrokerPath is the folder of the running executable plus "/Tarnwell-Broker"; for /x/bin/tests
// that is /x/bin/Tarnwell-Broker.
TEST(CollabBrokerPathTest, TheBrokerLiesBesideThisProgram) {
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // rfind('/') finds the last slash, so substr keeps the folder without its trailing slash.
  EXPECT_EQ(CollabSession::BrokerPath(), self.substr(0, self.rfind('/')) + "/Tarnwell-Broker");
}

}  // namespace
}  // namespace Tarnwell
