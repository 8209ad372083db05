#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace Tarnwell {

// One published event: its name, a text payload ordered by key, and when it was published.
struct BusEvent {
  std::string name;
  std::map<std::string, std::string> data;
  int64_t timestampMs = 0;  // milliseconds since 1970-01-01 00:00 UTC
};

// In-process publication of named events. Handlers run on the publishing thread, outside
// the bus's lock, so a handler may publish or change registrations without deadlock.
class EventBus {
 public:
  using Handler = std::function<void(const BusEvent&)>;

  static EventBus& Instance();

  EventBus() = default;
  EventBus(const EventBus&) = delete;
  EventBus& operator=(const EventBus&) = delete;

  // Registers handler for events called name; the empty name receives every event.
  // Returns the registration's number (1 for the first one of a bus).
  int32_t Subscribe(const std::string& name, Handler handler);

  // Removes a registration. False when no registration has that number.
  bool Unsubscribe(int32_t handlerId);

  // Builds an event stamped with the current time and dispatches it.
  void Publish(const std::string& name, const std::map<std::string, std::string>& data);

  // Calls the handlers registered under the event's name, then those under the empty name,
  // each group in registration order. A registration made during the call misses this event.
  void Dispatch(const BusEvent& event);

  // Milliseconds since 1970-01-01 UTC of a clock reading.
  static int64_t TimestampMs(std::chrono::system_clock::time_point when);

 private:
  std::mutex mutex_;
  std::map<std::string, std::map<int32_t, Handler>> handlers_;  // by event name, then number
  int32_t nextHandlerId_ = 1;
};

}  // namespace Tarnwell
