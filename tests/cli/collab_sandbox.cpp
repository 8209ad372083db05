/*
 * Implements the broker test helpers: raw participants on a MessageSocket, and a sandbox that sets
 * the broker idle time to 1 s and reads the session file and broker log. The Wait calls poll these
 * until a condition holds or 5 s pass. Join connects, sends HELLO and waits until the broker logs
 * that join. The destructor stops a leftover broker only when the pid in the session file runs
 * this build's broker program.
 */
#include "cli/collab_sandbox.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/settings_store.h"

namespace Tarnwell::TestKit {

// If kill(pid, 0) fails, the process is taken as gone. Otherwise the state letter in /proc stat
// sits two bytes after the last ')', found with rfind because the name can contain ')'; 'Z' means
// ended but not reaped, and an unreadable file gives false.
bool ProcessIsGone(int pid) {
  if (::kill(pid, 0) != 0) return true;
  std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  size_t nameEnd = stat.rfind(')');
  return nameEnd != std::string::npos && nameEnd + 2 < stat.size() && stat[nameEnd + 2] == 'Z';
}

std::string MessageOfSize(size_t size, const std::string& type) {
  std::string head = "{\"type\":\"" + type + "\",\"pad\":\"";
  // size must be at least the head's length plus 2; for type PAD the head is 21 bytes, so
  // MessageOfSize(100) holds 77 'p' bytes.
  return head + std::string(size - head.size() - 2, 'p') + "\"}";
}

RawParticipant::RawParticipant(const std::string& pipe) : socket_(MessageSocket::Connect(pipe, 2000)) {}

bool RawParticipant::Hello(const std::string& role) { return Send(R"({"type":"HELLO","role":")" + role + "\"}"); }

std::optional<std::string> RawParticipant::Next(int timeoutMs) {
  // Once closed_ is set, the call returns at once without touching the socket; only a WaitReadable
  // result of 1 leads to a read.
  if (closed_ || socket_.WaitReadable(timeoutMs) != 1) return std::nullopt;
  std::string message;
  // The limit of 1 << 17 (131072) bytes is above any size the tests send; any other receive status
  // marks the connection closed.
  if (socket_.Receive(message, 1 << 17) == MessageSocket::ReceiveStatus::kMessage) return message;
  closed_ = true;
  return std::nullopt;
}

std::vector<std::string> RawParticipant::NextMessages(size_t count) {
  std::vector<std::string> messages;
  // The loop stops at the first missing message, so a vector shorter than count shows a timeout or
  // a closed connection.
  while (messages.size() < count)
    if (std::optional<std::string> message = Next())
      messages.push_back(*message);
    else
      break;
  return messages;
}

bool RawParticipant::EndedByBroker(int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  // Reads in slices of at most 100 ms until the connection closes or the deadline passes; a
  // timeout of 0 gives one read with no wait, and messages read along the way are discarded.
  do {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    Next(static_cast<int>(std::clamp<long long>(left, 0, 100)));
  } while (!closed_ && Clock::now() < deadline);
  return closed_;
}

CollabSandbox::CollabSandbox() {
  // Brokers read this setting, so they end 1 s after their last participant leaves.
  SettingsStore(sandbox_ / "config/Tarnwell/settings.ini").Set("Collab/BrokerIdleSeconds", "1");
}

CollabSandbox::~CollabSandbox() {
  CollabSessionInfo info;
  std::error_code error;
  // SIGTERM goes only to a pid whose /proc exe link resolves to this build's broker program; if
  // the link cannot be read, the empty path it yields never matches.
  if (ParseCollabSessionFile(SessionFilePath(), info) && info.brokerPid > 0 &&
      std::filesystem::read_symlink("/proc/" + std::to_string(info.brokerPid) + "/exe", error) ==
          std::filesystem::canonical(kBrokerProgram))
    ::kill(info.brokerPid, SIGTERM);
}

std::string CollabSandbox::SessionFilePath() const {
  return sandbox_ / (std::string("data/Tarnwell/") + kCollabSessionFileName);
}
std::string CollabSandbox::LockFilePath() const { return sandbox_ / "data/Tarnwell/collab_session.lock"; }
std::string CollabSandbox::BrokerLogPath() const { return sandbox_ / "data/Tarnwell/Tarnwell-Broker.log"; }
std::string CollabSandbox::LogText() const { return ReadFile(BrokerLogPath()); }
bool CollabSandbox::ReadSession(CollabSessionInfo& info) const { return ReadCollabSessionFile(SessionFilePath(), info); }

bool CollabSandbox::FindSession(CollabSessionInfo& info, int oldPid) const {
  // The default oldPid of -1 matches no real pid, so any readable session file is accepted.
  return ReadSession(info) && info.brokerPid != oldPid;
}

bool CollabSandbox::LogHas(const std::string& text, size_t count) const { return CountOf(LogText(), text) >= count; }

CollabSessionInfo CollabSandbox::WaitForSession(int oldPid) {
  CollabSessionInfo info;
  // On timeout the test fails, but info is still returned as it was last read.
  EXPECT_TRUE(Eventually([&] { return FindSession(info, oldPid); }, 5000));
  return info;
}

bool CollabSandbox::WaitForLog(const std::string& text, size_t count) {
  return Eventually([&] { return LogHas(text, count); }, 5000);
}

std::unique_ptr<RawParticipant> CollabSandbox::Join(const CollabSessionInfo& session, const std::string& role,
                                                    size_t joinNumber) {
  auto participant = std::make_unique<RawParticipant>(session.pipeName);
  EXPECT_TRUE(participant->IsOpen() && participant->Hello(role));
  // The Joined count must reach joinNumber, so callers number joins in the order they happen,
  // console joins included.
  EXPECT_TRUE(WaitForLog("CollabBroker: Joined:", joinNumber)) << LogText();
  return participant;
}

}  // namespace Tarnwell::TestKit
