#pragma once
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "cli/collab_session.h"
#include "cli/relay_connection.h"
#include "platform/message_listener.h"

namespace Tarnwell {

// The relay of the collaboration broker. It serves the connections that arrive at the
// listener: a peer of another user, or one whose first message is not HELLO, is refused
// and its connection closed; so is one that has not said HELLO within the HELLO time-out,
// and one that arrives while the most connections allowed already wait for their HELLO.
// After HELLO the connection is a participant. Every later message of a participant goes
// unchanged to every other participant, in the order it was received; a message longer than
// a client accepts (CollabSession::kMaxMessageBytes) is dropped. Each participant's
// outgoing messages wait in a queue of at most maxQueuedBytes of its own, and one whose
// queue would overflow is disconnected, so a participant that stops reading never stalls
// the others: it is told why first (cli/broker_notice.h), in place of what waited for it,
// as soon as its socket takes that within the notice time-out. Joins, leaves and refusals
// are logged, never a message's content.
class CollabBroker {
 public:
  struct Limits {
    std::chrono::milliseconds idleTimeout{30000};  // without participants, then Run ends
    size_t maxQueuedBytes = 4 * 1024 * 1024;
    std::chrono::milliseconds helloTimeout{5000};
    size_t maxAwaitingHello = 64;
    std::chrono::milliseconds noticeTimeout{5000};  // for a disconnect notice to get out
  };

  // Serves listener (which must outlive the broker); stopFd becomes readable to stop it.
  CollabBroker(MessageListener& listener, int stopFd, Limits limits);
  CollabBroker(const CollabBroker&) = delete;
  CollabBroker& operator=(const CollabBroker&) = delete;

  // Serves until stopFd is readable or no participant has been connected for the idle
  // time-out (counted from the start, then from the last one's leaving); then closes
  // every connection. True when stopped through stopFd, false when it ended idle.
  bool Run();

 private:
  using Clock = RelayConnection::Clock;
  using ConnectionList = std::vector<std::unique_ptr<RelayConnection>>;

  void AcceptWaiting();
  void ReadFrom(RelayConnection& connection);
  void Introduce(RelayConnection& connection, const std::string& message);
  void Relay(const RelayConnection& sender, std::string message);
  // Ends the connections whose HELLO or notice time is up.
  void EndOverdue(Clock::time_point now);
  // The poll time-out in milliseconds until the first deadline of a connection, or -1.
  int MillisecondsToNextDeadline(Clock::time_point now) const;
  // Marks the connection for closing after the current pass and logs what happened (with
  // the number of participants left, when it was one).
  void End(RelayConnection& connection, const std::string& what);
  // Ends a participant after telling it why (reason) and logging what.
  void Disconnect(RelayConnection& connection, const std::string& what, const std::string& reason);
  void CloseEnded();
  size_t ParticipantCount() const;
  size_t AwaitingHelloCount() const;

  MessageListener& listener_;
  const int stopFd_;
  const Limits limits_;
  ConnectionList connections_;
  int nextNumber_ = 1;
};

}  // namespace Tarnwell
