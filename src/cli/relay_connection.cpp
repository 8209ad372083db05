/*
 * Queues shared messages per connection and writes them as fast as the non-blocking socket accepts
 * them. BeginClosing replaces the queue with one notice, and Flush marks the connection ended once
 * that notice has been sent.
 */
#include "cli/relay_connection.h"

namespace Tarnwell {

RelayConnection::DeliverStatus RelayConnection::Deliver(const SharedMessage& message, size_t maxQueuedBytes) {
  // The limit counts the bytes already waiting plus this message, so a peer that reads slowly is
  // refused before its queue grows past maxQueuedBytes.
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
  if (stage_ == Stage::kClosing) ended_ = true;  // the notice is out: the peer reads it before the close
  return true;
}

void RelayConnection::BeginClosing(std::string notice, Clock::time_point deadline) {
  stage_ = Stage::kClosing;
  deadline_ = deadline;
  waiting_.clear();
  waitingBytes_ = notice.size();
  waiting_.push_back(std::make_shared<const std::string>(std::move(notice)));
}

}  // namespace Tarnwell
