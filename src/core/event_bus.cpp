/*
 * Keeps handlers by event name and then by a rising number, so each group runs in registration
 * order. Dispatch copies the matching handlers under the lock and calls them after the lock is
 * released.
 */
#include "core/event_bus.h"

#include <vector>

namespace Tarnwell {

EventBus& EventBus::Instance() {
  static EventBus bus;
  return bus;
}

int32_t EventBus::Subscribe(const std::string& name, Handler handler) {
  std::lock_guard<std::mutex> lock(mutex_);
  int32_t id = nextHandlerId_++;
  handlers_[name].emplace(id, std::move(handler));
  return id;
}

bool EventBus::Unsubscribe(int32_t handlerId) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
    if (it->second.erase(handlerId) == 0) continue;
    // A name left with no handlers is removed, so the map holds only names that have
    // registrations.
    if (it->second.empty()) handlers_.erase(it);
    return true;
  }
  return false;
}

void EventBus::Publish(const std::string& name, const std::map<std::string, std::string>& data) {
  Dispatch(BusEvent{name, data, TimestampMs(std::chrono::system_clock::now())});
}

void EventBus::Dispatch(const BusEvent& event) {
  std::vector<Handler> calls;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto collect = [&](const std::string& name) {
      auto it = handlers_.find(name);
      if (it == handlers_.end()) return;
      for (const auto& entry : it->second) calls.push_back(entry.second);
    };
    collect(event.name);
    // An event with an empty name is collected once, from the catch-all group, and not twice.
    if (!event.name.empty()) collect("");
  }
  for (const Handler& handler : calls) handler(event);
}

int64_t EventBus::TimestampMs(std::chrono::system_clock::time_point when) {
  using namespace std::chrono;
  return duration_cast<milliseconds>(when.time_since_epoch()).count();
}

}  // namespace Tarnwell
