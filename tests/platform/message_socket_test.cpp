/*
 * Tests the Unix-domain message helpers and the process and file helpers beside them.
 * MessageSocket sends and receives whole packets under a size limit. Shutdown wakes a blocked
 * reader, and Connect fails at once when nothing is listening. RuntimeSocketPath builds socket
 * paths under XDG_RUNTIME_DIR, and ReadOwnedFileBytes refuses links and files that group or others
 * can write. StartDetachedProcess starts a program as its own session leader with its standard
 * streams on /dev/null. SocketPair gives two connected MessageSockets without a socket file.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/atomic_file.h"
#include "platform/detached_process.h"
#include "platform/message_socket.h"
#include "support/message_test_server.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::Eventually;
using TestKit::MessageTestServer;
using TestKit::ReadFile;
using TestKit::ScopedEnv;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;
using Status = MessageSocket::ReceiveStatus;

struct SocketPair {
  SocketPair() {
    int fds[2];
    // SOCK_SEQPACKET keeps message bounds, which the receive tests rely on. Close-on-exec keeps
    // the descriptors out of the detached child started further down.
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) != 0) throw std::runtime_error("socketpair");
    a = MessageSocket(fds[0]);
    b = MessageSocket(fds[1]);
  }
  MessageSocket a;
  MessageSocket b;
};

TEST(MessageSocketTest, SocketPathsLieInTheRuntimeFolder) {
  ScopedTempDir dir;
  ScopedEnv runtime("XDG_RUNTIME_DIR", dir.Path().c_str());
  // The name goes under a Tarnwell folder in the runtime directory.
  EXPECT_EQ(RuntimeSocketPath("Tarnwell_ResultsIPC"), dir / "Tarnwell/Tarnwell_ResultsIPC");
  EXPECT_EQ(RuntimeSocketPath(""), "");
  // A name that would lead out of that folder is refused with an empty result, the same as an
  // empty name.
  EXPECT_EQ(RuntimeSocketPath("../escape"), "");
  EXPECT_EQ(RuntimeSocketPath(std::string(120, 'n')), "");  // longer than a socket address holds
}

TEST(MessageSocketTest, MessagesKeepTheirBoundsAndOversizeIsDetected) {
  SocketPair pair;
  // 65535 bytes is the receive limit used below; limit + "y" is one byte over it.
  std::string limit(65535, 'x');
  ASSERT_TRUE(pair.a.Send("one"));
  ASSERT_TRUE(pair.a.Send("two"));
  ASSERT_TRUE(pair.a.Send(limit));
  ASSERT_TRUE(pair.a.Send(limit + "y"));
  ASSERT_TRUE(pair.a.Send("after"));
  std::string message;
  EXPECT_EQ(pair.b.Receive(message, 65535), Status::kMessage);
  EXPECT_EQ(message, "one");
  EXPECT_EQ(pair.b.Receive(message, 65535), Status::kMessage);
  EXPECT_EQ(message, "two");
  EXPECT_EQ(pair.b.Receive(message, 65535), Status::kMessage);
  EXPECT_EQ(message, limit);
  // The 65536-byte message reports kTooLong instead of arriving cut short.
  EXPECT_EQ(pair.b.Receive(message, 65535), Status::kTooLong);
  EXPECT_EQ(pair.b.Receive(message, 65535), Status::kMessage);  // the long one was consumed whole
  EXPECT_EQ(message, "after");
  // Both ends belong to this process, so the peer is the current user.
  EXPECT_TRUE(PeerIsCurrentUser(pair.b.Descriptor()));

  pair.a.Close();
  // Closing a gives b an end of stream, which is reported as kClosed.
  EXPECT_EQ(pair.b.Receive(message, 65535), Status::kClosed);
  EXPECT_FALSE(pair.b.Send("to nobody"));  // no SIGPIPE either
}

TEST(MessageSocketTest, ShutdownWakesABlockedReceive) {
  SocketPair pair;
  Status status = Status::kMessage;
  std::thread reader([&] {
    std::string message;
    status = pair.b.Receive(message, 100);
  });
  // The sleep lets the reader block in Receive before Shutdown is called.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  pair.b.Shutdown();
  reader.join();
  EXPECT_EQ(status, Status::kClosed);
  EXPECT_EQ(pair.b.WaitReadable(0), 1);  // a shut socket reads as closed at once
}

TEST(MessageSocketTest, ConnectReachesAListenerAndFailsAtOnceWithout) {
  ScopedTempDir dir;
  int error = 0;
  // Both Connect calls together must take under 200 ms. A missing socket file fails at once, even
  // with a 2000 ms timeout.
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(MessageSocket::Connect(dir / "none", 0, &error).IsOpen());
  EXPECT_EQ(error, ENOENT);
  EXPECT_FALSE(MessageSocket::Connect(dir / "none", 2000, &error).IsOpen());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));

  MessageTestServer server(dir / "sock");
  MessageSocket client = MessageSocket::Connect(server.Path(), 0, &error);
  ASSERT_TRUE(client.IsOpen());
  ASSERT_TRUE(client.Send("hello"));
  EXPECT_EQ(server.WaitForMessages(1), std::vector<std::string>{"hello"});
  ASSERT_TRUE(server.SendToNewest("back"));
  std::string message;
  // WaitReadable returns 1 once the reply is waiting, within the 2000 ms given.
  EXPECT_EQ(client.WaitReadable(2000), 1);
  EXPECT_EQ(client.Receive(message, 100), Status::kMessage);
  EXPECT_EQ(message, "back");
}

TEST(MessageSocketTest, ZeroBytesEndTheText) {
  std::string text("ab\0cd", 5);
  // Text from the first zero byte on is dropped; text with no zero byte is left as it is.
  CutAtFirstZeroByte(text);
  EXPECT_EQ(text, "ab");
  std::string plain = "abc";
  CutAtFirstZeroByte(plain);
  EXPECT_EQ(plain, "abc");
}

TEST(OwnedFileTest, OnlyPrivateFilesOfThisUserAreRead) {
  ScopedTempDir dir;
  std::string file = dir / "session.json";
  WriteFile(file, "{}");
  ::chmod(file.c_str(), 0644);
  std::string content;
  int error = 0;
  EXPECT_TRUE(ReadOwnedFileBytes(file, content, &error));
  EXPECT_EQ(content, "{}");
  // Group-writable 0664 and other-writable 0646 are each refused with EPERM.
  for (mode_t writable : {0664, 0646}) {
    ::chmod(file.c_str(), writable);
    EXPECT_FALSE(ReadOwnedFileBytes(file, content, &error)) << writable;
    EXPECT_EQ(error, EPERM);
  }
  ::chmod(file.c_str(), 0600);
  // A link is refused with ELOOP even though it points at an accepted file.
  std::filesystem::create_symlink(file, dir / "link.json");
  EXPECT_FALSE(ReadOwnedFileBytes(dir / "link.json", content, &error));
  EXPECT_EQ(error, ELOOP);
  EXPECT_FALSE(ReadOwnedFileBytes(dir / "missing.json", content, &error));
  EXPECT_EQ(error, ENOENT);
}

TEST(DetachedProcessTest, StartsInItsOwnSessionWithNothingInherited) {
  ScopedTempDir dir;
  std::string script = dir / "probe.sh";
  // The probe reports on its shell process (read before any redirection of its own): pid, session id, stdio, open descriptors, one
  // environment variable, the working directory and its arguments.
  WriteFile(script, "#!/bin/sh\nout=" + TestKit::ShellQuote(dir.Path()) +
                        "\n"
                        "stdio=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)\n"
                        "fds=$(ls -l /proc/$$/fd/)\n"
                        "echo \"$stdio\" > $out/stdio\n"
                        "echo \"$fds\" > $out/fds\n"
                        "cut -d' ' -f6 /proc/$$/stat > $out/sid\n"
                        "echo $$ > $out/pid\n"
                        "echo \"$PROBE_VALUE\" > $out/env\n"
                        "pwd > $out/cwd\n"
                        "printf '%s|' \"$@\" > $out/args\n"
                        "touch $out/done\n");
  ::chmod(script.c_str(), 0755);
  WriteFile(dir / "leak-marker", "");
  // This descriptor lacks close-on-exec, so only StartDetachedProcess can keep it out of the
  // child. The fds listing must not show it.
  int leaked = ::open((dir / "leak-marker").c_str(), O_RDONLY);  // without close-on-exec
  ScopedEnv value("PROBE_VALUE", "inherited environment");
  ASSERT_TRUE(StartDetachedProcess({script, "an argument"}));
  ::close(leaked);
  ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(dir / "done"); }));
  EXPECT_EQ(ReadFile(dir / "sid"), ReadFile(dir / "pid"));  // a session leader
  EXPECT_EQ(ReadFile(dir / "stdio"), "/dev/null\n/dev/null\n/dev/null\n");
  EXPECT_EQ(ReadFile(dir / "fds").find("leak-marker"), std::string::npos) << ReadFile(dir / "fds");
  EXPECT_EQ(ReadFile(dir / "env"), "inherited environment\n");
  EXPECT_EQ(ReadFile(dir / "args"), "an argument|");
  // The child keeps the test's working directory.
  EXPECT_EQ(ReadFile(dir / "cwd"), std::filesystem::current_path().string() + "\n");
  // Once it ends it is reaped: no zombie answers kill(pid, 0).
  pid_t pid = std::stoi(ReadFile(dir / "pid"));
  EXPECT_TRUE(Eventually([&] { return ::kill(pid, 0) != 0; }));
}

TEST(DetachedProcessTest, AMissingProgramFailsWithItsError) {
  int error = 0;
  // The error from the missing program comes back through the out parameter as ENOENT.
  EXPECT_FALSE(StartDetachedProcess({"/nonexistent/Tarnwell-Broker"}, &error));
  EXPECT_EQ(error, ENOENT);
}

}  // namespace
}  // namespace Tarnwell
