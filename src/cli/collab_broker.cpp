/*
 * Runs the broker's single-threaded poll loop. Each pass polls the stop descriptor, the listener
 * and every connection, then flushes and reads connections, accepts new ones, enforces deadlines
 * and removes ended connections, in that order. A connection must send HELLO first to become a
 * participant; a participant's messages are then queued to every other participant. Connections
 * are only marked ended during a pass and erased by CloseEnded at its end, so references into
 * connections_ stay valid throughout. A recipient that falls behind gets a disconnect notice and
 * stays, only written to, until that is flushed or its notice deadline passes.
 */
#include "cli/collab_broker.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

#include "cli/broker_notice.h"
#include "cli/terminal_text.h"
#include "core/json_reader.h"
#include "core/logger.h"

namespace Tarnwell {
namespace {

using Clock = std::chrono::steady_clock;

// Caps the peer-chosen role as it appears in log lines.
constexpr size_t kLoggedRoleBytes = 64;
constexpr const char* kFellBehindReason = "too many messages waited for this participant to read them";

// The role a HELLO message announces; false when the message is not a HELLO.
bool ReadHello(const std::string& message, std::string& role) {
  try {
    JsonValue document = ParseJson(message);
    // A parse error, a non-object or any other type all count as not HELLO; the role itself may be
    // empty.
    if (document.kind != JsonKind::Object || document.Get("type").AsString() != "HELLO") return false;
    role = document.Get("role").AsString();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The peer chose its role, so the log gets it short and without control characters.
std::string Describe(const RelayConnection& connection) {
  // Before HELLO there is no role to show.
  if (!connection.IsParticipant()) return "connection " + std::to_string(connection.Number());
  return "participant " + std::to_string(connection.Number()) + " (" +
         TerminalSafeText(std::string_view(connection.Role()).substr(0, kLoggedRoleBytes)) + ")";
}

int MillisecondsLeft(Clock::duration left) {
  auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  // Rounds up so poll does not wake just before a deadline and spin, and caps the value at one day
  // so it fits an int; a passed deadline gives 0.
  return static_cast<int>(std::clamp<long long>(ms, 0, 24LL * 3600 * 1000));
}

}  // namespace

CollabBroker::CollabBroker(MessageListener& listener, int stopFd, Limits limits)
    : listener_(listener), stopFd_(stopFd), limits_(limits) {}

bool CollabBroker::Run() {
  // Idle time counts from the start, so a broker that nobody joins ends after idleTimeout.
  Clock::time_point lastAttended = Clock::now();
  bool stopped = false;
  for (;;) {
    const bool attended = ParticipantCount() > 0;
    const Clock::time_point now = Clock::now();
    // -1, meaning wait without limit, when no connection has a deadline.
    int timeoutMs = MillisecondsToNextDeadline(now);
    if (!attended) {
      Clock::duration left = limits_.idleTimeout - (now - lastAttended);
      // No participants for the whole idle time-out: the loop ends and Run returns false.
      if (left <= Clock::duration::zero()) break;
      int idleMs = MillisecondsLeft(left);
      // Wakes at whichever comes first, e.g. 12000 ms of idle time left and a HELLO due in 800 ms
      // give 800.
      timeoutMs = timeoutMs < 0 ? idleMs : std::min(timeoutMs, idleMs);
    }
    // Entries 0 and 1 are the stop descriptor and the listener, so connection i sits at entry i +
    // 2, which the loop below relies on.
    std::vector<pollfd> entries{{stopFd_, POLLIN, 0}, {listener_.Descriptor(), POLLIN, 0}};
    for (const auto& connection : connections_) {
      // A closing connection is only written to: what it still sends is never read.
      short events = connection->IsClosing() ? POLLOUT : POLLIN | (connection->HasWaiting() ? POLLOUT : 0);
      entries.push_back({connection->Descriptor(), events, 0});
    }
    int ready = ::poll(entries.data(), entries.size(), timeoutMs);
    if (attended) lastAttended = Clock::now();  // the participants were there until now
    if (ready < 0) {
      // A signal interrupted the wait; the next pass recomputes the time-outs and polls again.
      if (errno == EINTR) continue;
      Logger::Instance().Error(std::string("CollabBroker: Cannot wait for connections: ") + std::strerror(errno));
      break;
    }
    // Any event on stopFd stops the broker before anything else in this pass is handled.
    if (entries[0].revents) {
      stopped = true;
      break;
    }
    // Only connections that were polled are visited; ones accepted later in the pass have no entry
    // until the next poll.
    const size_t polled = connections_.size();
    for (size_t i = 0; i < polled; ++i) {
      RelayConnection& connection = *connections_[i];
      short events = entries[i + 2].revents;
      // Connections already ended earlier in this pass, e.g. by a failed delivery in Relay, are
      // skipped even when they had events.
      if (!events || connection.IsEnded()) continue;
      // A closing connection only needs its notice flushed; a hang-up or error without POLLOUT, or
      // a failed write, ends it without a log line.
      if (connection.IsClosing()) {
        if (!(events & POLLOUT) || !connection.Flush()) connection.MarkEnded();  // gone before the notice
        continue;
      }
      // Writes before reading so waiting output drains; a failed write means the peer has gone.
      if ((events & POLLOUT) && !connection.Flush()) {
        End(connection, "Left: " + Describe(connection));
        continue;
      }
      // POLLHUP and POLLERR also go to ReadFrom, where Receive reports the closed or failed
      // socket.
      if (events & (POLLIN | POLLHUP | POLLERR)) ReadFrom(connection);
    }
    // Accepting after the connection loop keeps new connections out of this pass's entry indices.
    if (entries[1].revents) AcceptWaiting();
    // Deadlines are checked on every pass, including one where poll timed out with no events.
    EndOverdue(Clock::now());
    CloseEnded();
  }
  // Destroying the connections closes their sockets before Run returns.
  connections_.clear();
  return stopped;
}

void CollabBroker::AcceptWaiting() {
  // Counted once and raised with each added connection, so the cap also holds within one burst of
  // accepts.
  size_t awaiting = AwaitingHelloCount();
  size_t refused = 0;
  for (;;) {
    // Drains the listener until Accept returns a socket that is not open.
    MessageSocket socket = listener_.Accept();
    if (!socket.IsOpen()) break;
    // A number is used up even by refused peers, so each number in the log belongs to one
    // connection.
    int number = nextNumber_++;
    // Peers of another user are logged one by one and dropped here, before the HELLO cap is
    // checked.
    if (!PeerIsCurrentUser(socket.Descriptor())) {
      Logger::Instance().Warning("CollabBroker: Refused connection " + std::to_string(number) +
                                 ": the peer runs as another user");
      continue;
    }
    if (awaiting >= limits_.maxAwaitingHello) {
      ++refused;  // closed as the socket goes
      continue;
    }
    connections_.push_back(
        std::make_unique<RelayConnection>(number, std::move(socket), Clock::now() + limits_.helloTimeout));
    ++awaiting;
  }
  // Cap refusals are summed into one log line per call rather than one per connection.
  if (refused > 0)
    Logger::Instance().Warning("CollabBroker: Refused " + std::to_string(refused) + " connection(s): " +
                               std::to_string(limits_.maxAwaitingHello) + " connections wait for HELLO already");
}

void CollabBroker::EndOverdue(Clock::time_point now) {
  for (const auto& connection : connections_) {
    // A connection whose deadline passed but that neither awaits HELLO nor is closing matches no
    // branch below and stays.
    if (connection->Deadline() > now) continue;
    if (connection->AwaitsHello())
      End(*connection, "Closed " + Describe(*connection) + ": no HELLO within " +
                           std::to_string(limits_.helloTimeout.count() / 1000) + " s");
    else if (connection->IsClosing())
      connection->MarkEnded();  // it never read far enough to see the notice
  }
}

int CollabBroker::MillisecondsToNextDeadline(Clock::time_point now) const {
  int timeoutMs = -1;
  for (const auto& connection : connections_) {
    // Only connections awaiting HELLO or closing bound the poll time-out.
    if (!connection->AwaitsHello() && !connection->IsClosing()) continue;
    int ms = MillisecondsLeft(connection->Deadline() - now);
    timeoutMs = timeoutMs < 0 ? ms : std::min(timeoutMs, ms);
  }
  return timeoutMs;
}

void CollabBroker::ReadFrom(RelayConnection& connection) {
  std::string message;
  // Receive caps a message at the client's limit, so the broker never relays more than a client
  // accepts.
  switch (connection.Receive(message, CollabSession::kMaxMessageBytes)) {
    case MessageSocket::ReceiveStatus::kMessage:
      if (connection.IsParticipant())
        Relay(connection, std::move(message));
      else
        Introduce(connection, message);
      return;
    case MessageSocket::ReceiveStatus::kTooLong:
      // An oversized first message cannot be a HELLO, so the connection is refused.
      if (!connection.IsParticipant()) {
        End(connection, "Refused " + Describe(connection) + ": its first message is not HELLO");
        return;
      }
      // A participant keeps its connection; only the oversized message is dropped.
      Logger::Instance().Warning("CollabBroker: Dropped a message of more than " +
                                 std::to_string(CollabSession::kMaxMessageBytes) + " bytes from " + Describe(connection));
      return;
    case MessageSocket::ReceiveStatus::kClosed:
    case MessageSocket::ReceiveStatus::kFailed:
      // A connection that goes before introducing itself was no participant: nothing to log.
      if (connection.IsParticipant())
        End(connection, "Left: " + Describe(connection));
      else
        connection.MarkEnded();
      return;
  }
}

void CollabBroker::Introduce(RelayConnection& connection, const std::string& message) {
  std::string role;
  if (!ReadHello(message, role)) {
    End(connection, "Refused " + Describe(connection) + ": its first message is not HELLO");
    return;
  }
  connection.BecomeParticipant(role);
  Logger::Instance().Log(INFO, "CollabBroker: Joined: " + Describe(connection) + "; " +
                                   std::to_string(ParticipantCount()) + " connected");
}

void CollabBroker::Relay(const RelayConnection& sender, std::string message) {
  // The message moves into one shared immutable string that is handed to every recipient's
  // Deliver.
  auto shared = std::make_shared<const std::string>(std::move(message));
  for (const auto& recipient : connections_) {
    // Skips the sender, connections ended this pass and those still awaiting HELLO, so nothing
    // reaches a peer before it has joined.
    if (recipient.get() == &sender || recipient->IsEnded() || !recipient->IsParticipant()) continue;
    switch (recipient->Deliver(shared, limits_.maxQueuedBytes)) {
      case RelayConnection::DeliverStatus::kDelivered: break;
      case RelayConnection::DeliverStatus::kQueueFull:
        // A full queue gets the peer a notice rather than an abrupt close, and the loop goes on to
        // the other recipients.
        Disconnect(*recipient, "Disconnected " + Describe(*recipient) + ": too many messages wait for it",
                   kFellBehindReason);
        break;
      case RelayConnection::DeliverStatus::kFailed: End(*recipient, "Left: " + Describe(*recipient)); break;
    }
  }
}

void CollabBroker::End(RelayConnection& connection, const std::string& what) {
  // Read before MarkEnded; the participant count logged below already leaves this connection out.
  bool wasParticipant = connection.IsParticipant();
  connection.MarkEnded();
  std::string text = "CollabBroker: " + what;
  if (wasParticipant) text += "; " + std::to_string(ParticipantCount()) + " connected";
  // Participant leaves are logged as INFO; refusals and HELLO time-outs as WARNING.
  Logger::Instance().Log(wasParticipant ? INFO : WARNING, text);
}

void CollabBroker::Disconnect(RelayConnection& connection, const std::string& what, const std::string& reason) {
  // The notice replaces what waited for the peer, and its deadline lets EndOverdue end the
  // connection if it never drains.
  connection.BeginClosing(BrokerDisconnectNotice(reason), Clock::now() + limits_.noticeTimeout);
  Logger::Instance().Log(INFO, "CollabBroker: " + what + "; " + std::to_string(ParticipantCount()) + " connected");
  // Tries to write the notice now; if that fails, the connection ends at once instead of waiting
  // for POLLOUT.
  if (!connection.Flush()) connection.MarkEnded();
}

void CollabBroker::CloseEnded() {
  // Runs only at the end of a pass, after every use of references into the list.
  std::erase_if(connections_, [](const auto& connection) { return connection->IsEnded(); });
}

size_t CollabBroker::ParticipantCount() const {
  // Ended participants are excluded, so the counts logged within a pass are already current.
  return std::count_if(connections_.begin(), connections_.end(),
                       [](const auto& connection) { return connection->IsParticipant() && !connection->IsEnded(); });
}

size_t CollabBroker::AwaitingHelloCount() const {
  return std::count_if(connections_.begin(), connections_.end(),
                       [](const auto& connection) { return connection->AwaitsHello(); });
}

}  // namespace Tarnwell
