#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "platform/message_socket.h"

namespace Tarnwell {

// One connection of the collaboration broker: a non-blocking message socket, whether the
// peer has introduced itself (HELLO) and under which role, and the messages that wait to
// be written to it, in order. Messages are shared between the queues of all recipients.
class RelayConnection {
 public:
  using SharedMessage = std::shared_ptr<const std::string>;

  // number: the broker's running number of the connection, for the log.
  RelayConnection(int number, MessageSocket socket) : number_(number), socket_(std::move(socket)) {}

  int Number() const { return number_; }
  int Descriptor() const { return socket_.Descriptor(); }

  bool IsParticipant() const { return participant_; }
  const std::string& Role() const { return role_; }
  void BecomeParticipant(std::string role) {
    participant_ = true;
    role_ = std::move(role);
  }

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
  // False when the connection failed.
  bool Flush();

  bool HasWaiting() const { return !waiting_.empty(); }

  // An ended connection takes no more messages and is closed by its owner.
  void MarkEnded() { ended_ = true; }
  bool IsEnded() const { return ended_; }

 private:
  const int number_;
  MessageSocket socket_;
  bool participant_ = false;
  bool ended_ = false;
  std::string role_;
  std::deque<SharedMessage> waiting_;
  size_t waitingBytes_ = 0;
};

}  // namespace Tarnwell
