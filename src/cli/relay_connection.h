#pragma once
#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "platform/message_socket.h"

namespace Tarnwell {

// One connection of the collaboration broker: a non-blocking message socket, how far the
// peer has come (waiting for its HELLO, a participant under its role, or being closed after a
// last notice), the time by which the current stage must end, and the messages that wait to
// be written to it, in order. Messages are shared between the queues of all recipients.
class RelayConnection {
 public:
  using Clock = std::chrono::steady_clock;
  using SharedMessage = std::shared_ptr<const std::string>;

  // number: the broker's running number of the connection, for the log. helloDeadline: when
  // a peer that has not said HELLO by then is to be closed.
  RelayConnection(int number, MessageSocket socket, Clock::time_point helloDeadline)
      : number_(number), socket_(std::move(socket)), deadline_(helloDeadline) {}

  int Number() const { return number_; }
  int Descriptor() const { return socket_.Descriptor(); }

  bool AwaitsHello() const { return stage_ == Stage::kAwaitingHello && !ended_; }
  bool IsParticipant() const { return stage_ == Stage::kParticipant; }
  bool IsClosing() const { return stage_ == Stage::kClosing && !ended_; }
  const std::string& Role() const { return role_; }
  void BecomeParticipant(std::string role) {
    stage_ = Stage::kParticipant;
    role_ = std::move(role);
  }
  // Waiting for HELLO, or closing: when that stage is over.
  Clock::time_point Deadline() const { return deadline_; }

  // Reads one message of at most maxBytes (call when the socket is readable).
  MessageSocket::ReceiveStatus Receive(std::string& message, size_t maxBytes) {
    return socket_.Receive(message, maxBytes);
  }

  enum class DeliverStatus { kDelivered, kQueueFull, kFailed };
  // Queues message behind the waiting ones and writes what the socket takes now.
  // kQueueFull (nothing queued) when the waiting bytes would exceed maxQueuedBytes;
  // kFailed when the connection failed. The caller ends the connection on either.
  DeliverStatus Deliver(const SharedMessage& message, size_t maxQueuedBytes);

  // Writes waiting messages while the socket takes them (call when it is writable).
  // False when the connection failed. A closing connection has ended once its notice is out.
  bool Flush();

  bool HasWaiting() const { return !waiting_.empty(); }

  // Stops relaying to the connection: the waiting messages are dropped and notice alone is
  // written, as soon as the socket takes it; the connection ends then, or at deadline.
  void BeginClosing(std::string notice, Clock::time_point deadline);

  // An ended connection takes no more messages and is closed by its owner.
  void MarkEnded() { ended_ = true; }
  bool IsEnded() const { return ended_; }

 private:
  enum class Stage { kAwaitingHello, kParticipant, kClosing };

  const int number_;
  MessageSocket socket_;
  Stage stage_ = Stage::kAwaitingHello;
  bool ended_ = false;
  Clock::time_point deadline_;
  std::string role_;
  std::deque<SharedMessage> waiting_;
  size_t waitingBytes_ = 0;
};

}  // namespace Tarnwell
