#include "cli/relay_connection.h"

namespace Tarnwell {

RelayConnection::DeliverStatus RelayConnection::Deliver(const SharedMessage& message, size_t maxQueuedBytes) {
  if (waitingBytes_ + message->size() > maxQueuedBytes) return DeliverStatus::kQueueFull;
  waiting_.push_back(message);
  waitingBytes_ += message->size();
  return Flush() ? DeliverStatus::kDelivered : DeliverStatus::kFailed;
}

bool RelayConnection::Flush() {
  while (!waiting_.empty()) {
    switch (socket_.TrySend(*waiting_.front())) {
      case MessageSocket::TrySendStatus::kSent:
        waitingBytes_ -= waiting_.front()->size();
        waiting_.pop_front();
        break;
      case MessageSocket::TrySendStatus::kFull: return true;
      case MessageSocket::TrySendStatus::kFailed: return false;
    }
  }
  return true;
}

}  // namespace Tarnwell
