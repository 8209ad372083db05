// The collaboration broker Tarnwell-Broker, run as the real program: with tarnwell-cli --live
// participants, and with raw message sockets where a test needs a peer that misbehaves or
// stands in for the window instance.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "cli/cli_test_support.h"
#include "cli/collab_sandbox.h"
#include "cli/collab_session.h"
#include "cli/collab_session_file.h"
#include "cli/interactive_process.h"
#include "platform/message_socket.h"

namespace Tarnwell {
namespace {

using TestKit::CountOf;
using TestKit::Eventually;
using TestKit::InteractiveProcess;
using TestKit::MessageOfSize;
using TestKit::ProcessIsGone;
using TestKit::RawParticipant;
using TestKit::ReadFile;
using TestKit::WriteFile;

const std::string kCli = TestKit::kCliProgram;
const std::string kBroker = TestKit::kBrokerProgram;
const std::string kConnected = TestKit::kLiveConnected;

// SIGTERM to the broker of session, never to a process group (a pid of 0 or less).
void StopBroker(const CollabSessionInfo& session) {
  // A pid of 0 or less would make kill signal a group or every process; ASSERT returns from this
  // helper before kill is reached.
  ASSERT_GT(session.brokerPid, 0);
  EXPECT_EQ(::kill(session.brokerPid, SIGTERM), 0);
}

// Numbered("N", 3) gives {"type":"N","n":3}; the number makes each message distinct, so order
// checks can compare exact strings.
std::string Numbered(const std::string& type, int n) {
  return "{\"type\":\"" + type + "\",\"n\":" + std::to_string(n) + "}";
}

// Each test gets a fresh sandbox whose brokers have an idle time of 1 s, and whose destructor
// stops a broker the session file still names.
class BrokerTest : public testing::Test, public TestKit::CollabSandbox {};

// The first console starts a broker, which writes a session file with mode 0600; the second
// console reads that file and joins the same broker instead of starting its own.
TEST_F(BrokerTest, TwoConsolesShareTheSessionOfTheBrokerTheFirstStarted) {
  InteractiveProcess first({kCli, "--live"});
  ASSERT_TRUE(first.WaitForOutput(kConnected)) << first.Output() << first.ErrorOutput();
  CollabSessionInfo session = WaitForSession();
  struct stat st;
  ASSERT_EQ(::stat(SessionFilePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_FALSE(ProcessIsGone(session.brokerPid));

  InteractiveProcess second({kCli, "--live"});
  ASSERT_TRUE(second.WaitForOutput(kConnected)) << second.Output() << second.ErrorOutput();
  // The log line shows the broker has counted both consoles before the session file is read again.
  ASSERT_TRUE(WaitForLog("; 2 connected")) << LogText();
  CollabSessionInfo joined;
  ASSERT_TRUE(ReadSession(joined));
  EXPECT_EQ(joined.brokerPid, session.brokerPid) << "the second console joined the running broker";

  // The time stamp before ']' varies, so only the part after it is matched.
  first.Write("hello there\n");
  EXPECT_TRUE(second.WaitForOutput("] [CLI] hello there\n> ")) << second.Output();

  // A comparison request is addressed to the window instance; the other console shows it
  // as a kind it does not know.
  size_t mark = first.Output().size();
  // mark is taken before the command, so only output written after it can satisfy the match below
  // and an earlier prompt cannot.
  second.Write("/compare /a /b\n");
  EXPECT_TRUE(first.WaitForOutput("\r[] [RUN_COMPARISON] {\"type\":\"RUN_COMPARISON\",\"sources\":[\"/a\",\"/b\"]}\n> ",
                                  mark))
      << first.Output().substr(mark);

  // The window instance's report of a finished comparison reaches both consoles.
  std::unique_ptr<RawParticipant> window = Join(session, "GUI", 3);
  // Join number 3, because the two consoles were the first and second joins.
  ASSERT_TRUE(window->Send(R"({"type":"COMPARISON_COMPLETE","sender":"GUI","ts":"10:00:00","sources":["/a","/b"],)"
                           R"("stats":{"identical":1,"different":1,"missing":0},"results_inline":true,)"
                           R"("results":[{"f":"x.txt","s":"different"},{"f":"y.txt","s":"identical"}]})"));
  // Stats print in the order different, missing, identical, then one indented line per result row.
  const std::string done =
      "\r[10:00:00] >> Done \u2014 1 different, 0 missing, 1 identical\n  x.txt  [different]\n  y.txt  [identical]\n> ";
  EXPECT_TRUE(first.WaitForOutput(done)) << first.Output();
  EXPECT_TRUE(second.WaitForOutput(done)) << second.Output();

  // Messages arrive unchanged, and never back at their sender.
  second.Write("to the window\n");
  // The window gets the console's message as sent; only the time stamp in the middle varies, so
  // the start and the end are compared.
  std::optional<std::string> chat = window->Next();
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->rfind(R"({"type":"CHAT_MESSAGE","sender":"CLI","ts":")", 0), 0u) << *chat;
  EXPECT_TRUE(chat->ends_with(R"(","text":"to the window"})")) << *chat;
  EXPECT_TRUE(first.WaitForOutput("] [CLI] to the window\n> "));
  EXPECT_EQ(CountOf(first.Output(), "] [CLI] hello there"), 0u) << first.Output();
  EXPECT_EQ(CountOf(second.Output(), "] [CLI] to the window"), 0u) << second.Output();
  // second sent the request itself, so its own RUN_COMPARISON must not come back to it.
  EXPECT_EQ(CountOf(second.Output(), "[RUN_COMPARISON]"), 0u);

  EXPECT_EQ(first.Wait(), 0);
  EXPECT_EQ(second.Wait(), 0);
  // One Left line per console is awaited, so the log is complete before it is searched for message
  // text.
  ASSERT_TRUE(WaitForLog("CollabBroker: Left:", 2));
  std::string log = LogText();
  EXPECT_EQ(CountOf(log, "hello there") + CountOf(log, "to the window") + CountOf(log, "x.txt"), 0u)
      << "no message content is logged:\n" << log;
}

// A sends one message at the size limit, one a byte over it, then 200 numbered ones; B sends one.
TEST_F(BrokerTest, RelaysWholeMessagesInOrderToEveryOtherParticipant) {
  InteractiveProcess broker({kBroker});
  CollabSessionInfo session = WaitForSession();
  std::unique_ptr<RawParticipant> a = Join(session, "A", 1);
  std::unique_ptr<RawParticipant> b = Join(session, "B", 2);
  std::unique_ptr<RawParticipant> c = Join(session, "C", 3);

  std::vector<std::string> fromA{MessageOfSize(CollabSession::kMaxMessageBytes)};
  ASSERT_TRUE(a->Send(fromA[0]));
  ASSERT_TRUE(a->Send(MessageOfSize(CollabSession::kMaxMessageBytes + 1)));  // refused, and a stays
  for (int n = 0; n < 200; ++n) {
    fromA.push_back(Numbered("N", n));
    ASSERT_TRUE(a->Send(fromA.back()));
  }
  const std::string fromB = Numbered("FROM_B", 0);
  ASSERT_TRUE(b->Send(fromB));

  // B gets A's 201 accepted messages in send order; the oversized one is missing, so the list
  // equals fromA exactly.
  EXPECT_EQ(b->NextMessages(fromA.size()), fromA);
  // B's message can fall anywhere among A's, since the two senders are not ordered against each
  // other; removing exactly one copy must leave A's sequence intact.
  std::vector<std::string> atC = c->NextMessages(fromA.size() + 1);
  EXPECT_EQ(std::erase(atC, fromB), 1u);
  EXPECT_EQ(atC, fromA);
  // A gets only B's message and none of its own.
  EXPECT_EQ(a->Next(), fromB);
  // A 200 ms wait that brings nothing shows that nothing extra was relayed.
  for (RawParticipant* participant : {a.get(), b.get(), c.get()}) EXPECT_FALSE(participant->Next(200));
  // The log names the limit, and names A by its join number 1 and its role.
  EXPECT_TRUE(WaitForLog("CollabBroker: Dropped a message of more than 65535 bytes from participant 1 (A)")) << LogText();
}

// Each first message must make the broker close the connection: a chat, a bare word, a cut-off
// JSON start, and a 70000-byte message of type HELLO that is above the size limit.
TEST_F(BrokerTest, RefusesConnectionsWhoseFirstMessageIsNotHello) {
  InteractiveProcess broker({kBroker});
  CollabSessionInfo session = WaitForSession();
  std::unique_ptr<RawParticipant> member = Join(session, "A", 1);
  const std::string firstMessages[] = {R"({"type":"CHAT_MESSAGE","sender":"X","text":"hi"})", "HELLO", "{\"type\":",
                                       MessageOfSize(70000, "HELLO")};
  for (const std::string& first : firstMessages) {
    // Each peer connects afresh and is never taken in, so member stays the only join.
    RawParticipant peer(session.pipeName);
    ASSERT_TRUE(peer.IsOpen());
    ASSERT_TRUE(peer.Send(first));
    EXPECT_TRUE(peer.EndedByBroker()) << first.substr(0, 40);
  }
  EXPECT_FALSE(member->Next(200)) << "nothing of a refused peer is relayed";
  // One refusal line per first message, four in all.
  EXPECT_TRUE(WaitForLog("its first message is not HELLO", std::size(firstMessages))) << LogText();
  EXPECT_EQ(CountOf(LogText(), "CollabBroker: Joined:"), 1u);
}

// The child connects with the effective uid of another user (which SO_PEERCRED reports) but
// keeps root's file-system uid, so that it can reach the socket in root's private folder.
int ConnectAsAnotherUser(const std::string& pipe) {
  // The group is changed first, because once the effective uid is no longer root, setegid would be
  // refused. Return codes 2 to 5 name the step that failed.
  if (::setegid(65534) != 0 || ::seteuid(65534) != 0) return 2;
  ::setfsuid(0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // address is zero-filled, so the copied path stays null-terminated as long as it is shorter than
  // sun_path.
  std::memcpy(address.sun_path, pipe.data(), pipe.size());
  int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
  // SOCK_SEQPACKET keeps message boundaries, so the HELLO arrives as one message.
  if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) return 3;
  const char hello[] = R"({"type":"HELLO","role":"OTHER"})";
  ::send(fd, hello, sizeof(hello) - 1, MSG_NOSIGNAL);
  pollfd entry{fd, POLLIN, 0};
  // Waits up to 5 s; a timeout returns 4, meaning the broker neither closed the connection nor
  // sent anything.
  if (::poll(&entry, 1, 5000) != 1) return 4;
  char byte;
  // End of stream (0) or an error counts as refused and gives 0; a byte received gives 5.
  return ::recv(fd, &byte, 1, 0) <= 0 ? 0 : 5;
}

TEST_F(BrokerTest, RefusesAPeerOfAnotherUser) {
  // Only root can switch the child's effective uid, so without root the test cannot run.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to connect as a second user";
  InteractiveProcess broker({kBroker});
  CollabSessionInfo session = WaitForSession();
  std::unique_ptr<RawParticipant> member = Join(session, "A", 1);
  // Only the forked child changes its ids; the test process keeps root for the tests that follow.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(ConnectAsAnotherUser(session.pipeName));
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2/3: could not connect, 4/5: the broker kept the connection";
  // Connection 2, because member's connection was the first the broker accepted.
  EXPECT_TRUE(WaitForLog("CollabBroker: Refused connection 2: the peer runs as another user")) << LogText();
  EXPECT_FALSE(member->Next(200));
}

// The reader calls Next after every send, so only STALLED's queue grows; 160 messages of 60000
// bytes come to 9.6 MB.
TEST_F(BrokerTest, AParticipantThatStopsReadingIsDisconnectedWithoutStallingTheOthers) {
  InteractiveProcess broker({kBroker});
  CollabSessionInfo session = WaitForSession();
  std::unique_ptr<RawParticipant> sender = Join(session, "SENDER", 1);
  std::unique_ptr<RawParticipant> stalled = Join(session, "STALLED", 2);
  std::unique_ptr<RawParticipant> reader = Join(session, "READER", 3);
  // Far more than the broker's queue and the socket buffers hold for the stalled one;
  // the reader keeps pace, message by message.
  for (int n = 0; n < 160; ++n) {
    std::string message = MessageOfSize(60000, "BULK" + std::to_string(n));
    ASSERT_TRUE(sender->Send(message));
    ASSERT_EQ(reader->Next(), message) << n;
  }
  // STALLED never read anything, yet it must find its connection closed; EndedByBroker discards
  // whatever was still queued for it.
  EXPECT_TRUE(stalled->EndedByBroker());
  EXPECT_TRUE(WaitForLog("CollabBroker: Disconnected participant 2 (STALLED): too many messages wait for it")) << LogText();
  // A send after the disconnect shows that the broker and the reader still work.
  ASSERT_TRUE(sender->Send(Numbered("AFTER", 0)));
  EXPECT_EQ(reader->Next(), Numbered("AFTER", 0));
}

TEST_F(BrokerTest, LivesWhileAParticipantStaysAndEndsIdleAfterTheLastLeaves) {
  InteractiveProcess first({kCli, "--live"});
  ASSERT_TRUE(first.WaitForOutput(kConnected)) << first.ErrorOutput();
  CollabSessionInfo session = WaitForSession();
  InteractiveProcess second({kCli, "--live"});
  ASSERT_TRUE(second.WaitForOutput(kConnected)) << second.ErrorOutput();
  ASSERT_TRUE(WaitForLog("; 2 connected"));

  // first is killed rather than exiting on its own, so the broker sees only a closed connection,
  // and it must keep going for second.
  first.Kill();
  EXPECT_EQ(first.Wait(), -1);
  ASSERT_TRUE(WaitForLog("CollabBroker: Left:")) << LogText();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // longer than the idle time of 1 s
  // Even after the idle time has passed, the broker is still running because second stays, so the
  // window joins as join 3 and its chat reaches second.
  std::unique_ptr<RawParticipant> window = Join(session, "GUI", 3);
  ASSERT_TRUE(window->Send(R"({"type":"CHAT_MESSAGE","sender":"GUI","ts":"11:00:00","text":"still here"})"));
  EXPECT_TRUE(second.WaitForOutput("\r[11:00:00] [GUI] still here\n> ")) << second.Output();

  EXPECT_EQ(second.Wait(), 0);
  // Closing the last connection starts the 1 s idle time; within 5 s the broker must end and
  // remove both the session file and its socket path.
  window.reset();
  EXPECT_TRUE(Eventually([&] { return ProcessIsGone(session.brokerPid); }, 5000));
  EXPECT_FALSE(std::filesystem::exists(SessionFilePath()));
  EXPECT_FALSE(std::filesystem::exists(session.pipeName));
  EXPECT_TRUE(WaitForLog("CollabBroker: No participant for 1 s; ending")) << LogText();
}

TEST_F(BrokerTest, ASecondBrokerLeavesTheLiveSessionAloneAndTheFirstStopsOnSigterm) {
  InteractiveProcess broker({kBroker});
  CollabSessionInfo session = WaitForSession();
  const std::string announced = ReadFile(SessionFilePath());

  InteractiveProcess another({kBroker});
  // The second broker finds the live session and exits with 0; the session file must still match
  // what the first broker announced, byte for byte.
  EXPECT_EQ(another.Wait(3000), 0);
  EXPECT_EQ(ReadFile(SessionFilePath()), announced);
  std::unique_ptr<RawParticipant> member = Join(session, "A", 1);

  // On SIGTERM the broker must exit with 0, close member's connection and remove the session file
  // and the socket.
  StopBroker(session);
  EXPECT_EQ(broker.Wait(3000), 0);
  EXPECT_TRUE(member->EndedByBroker());
  EXPECT_FALSE(std::filesystem::exists(SessionFilePath()));
  EXPECT_FALSE(std::filesystem::exists(session.pipeName));
}

TEST_F(BrokerTest, AStaleSessionFileIsReplacedAndAForeignOneKept) {
  // A child that exits at once and is reaped leaves a pid that no longer names a running process,
  // which the first stale file uses.
  pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string pipe = RuntimeSocketPath("Tarnwell_Collab_gone");
  struct Stale {
    std::string pid;
    mode_t mode;
  };
  // A broker that has ended; a live pid (a reused one) without a listener; a file the
  // client would not trust; no pid at all.
  const Stale staleFiles[] = {{std::to_string(ended), 0644}, {std::to_string(::getpid()), 0600},
                              {std::to_string(::getpid()), 0666}, {"0", 0600}};
  // Each stale file must be replaced: WaitForSession skips a file that still names the stale pid,
  // and the new file must be 0600 even when the stale one was 0644 or 0666.
  for (const Stale& stale : staleFiles) {
    WriteFile(SessionFilePath(), R"({"session_id":"old","pipe_name":")" + pipe + R"(","broker_pid":)" + stale.pid + "}");
    ::chmod(SessionFilePath().c_str(), stale.mode);
    InteractiveProcess broker({kBroker});
    // atoi turns the stale pid text into the pid to skip; for "0" it gives 0.
    CollabSessionInfo session = WaitForSession(std::atoi(stale.pid.c_str()));
    EXPECT_NE(session.sessionId, "old") << stale.pid;
    struct stat st;
    ASSERT_EQ(::stat(SessionFilePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Each broker is stopped before the next stale file is written, so only one runs at a time.
    StopBroker(session);
    EXPECT_EQ(broker.Wait(3000), 0);
  }

  // A file that names someone else by the time the broker ends is left in place.
  InteractiveProcess broker({kBroker});
  CollabSessionInfo session = WaitForSession();
  // The foreign file names this test process, with a different session id and the same socket
  // path; the broker ending below must leave it exactly as written.
  const std::string foreign =
      R"({"session_id":"other","pipe_name":")" + pipe + R"(","broker_pid":)" + std::to_string(::getpid()) + "}";
  WriteFile(SessionFilePath(), foreign);
  ::chmod(SessionFilePath().c_str(), 0600);
  StopBroker(session);
  EXPECT_EQ(broker.Wait(3000), 0);
  EXPECT_EQ(ReadFile(SessionFilePath()), foreign);
}

}  // namespace
}  // namespace Tarnwell
