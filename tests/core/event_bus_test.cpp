/*
 * Tests the EventBus publish/subscribe hub. Handlers are registered for one event name, or for
 * every event with an empty name, and Subscribe returns a numeric id that Unsubscribe later takes.
 * Publish builds a BusEvent holding the name, the data map and a millisecond timestamp, and it
 * calls the matching handlers before it returns. Handlers may subscribe, unsubscribe or publish
 * again while a dispatch is running.
 */
#include "core/event_bus.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace Tarnwell {
namespace {

TEST(EventBusTest, SpecificHandlersComeBeforeCatchAllOnesInRegistrationOrder) {
  EventBus bus;
  std::vector<std::string> calls;
  // Ids start at 1 and grow by one with each subscription, whatever the event name.
  EXPECT_EQ(bus.Subscribe("", [&](const BusEvent& e) { calls.push_back("all1:" + e.name); }), 1);
  EXPECT_EQ(bus.Subscribe("comparison_complete", [&](const BusEvent& e) { calls.push_back("c1:" + e.name); }), 2);
  bus.Subscribe("other", [&](const BusEvent& e) { calls.push_back("other:" + e.name); });
  bus.Subscribe("comparison_complete", [&](const BusEvent& e) { calls.push_back("c2:" + e.data.at("k")); });
  bus.Subscribe("", [&](const BusEvent& e) { calls.push_back("all2:" + e.name); });

  bus.Publish("comparison_complete", {{"k", "v"}});
  // Handlers for the exact name run first, in registration order, and catch-all handlers follow,
  // also in registration order. The "other" handler is not called.
  EXPECT_EQ(calls, (std::vector<std::string>{"c1:comparison_complete", "c2:v", "all1:comparison_complete",
                                             "all2:comparison_complete"}));

  calls.clear();
  EXPECT_TRUE(bus.Unsubscribe(2));
  // Removing an id succeeds once; removing it again, or removing an id that was never issued,
  // returns false.
  EXPECT_FALSE(bus.Unsubscribe(2));
  EXPECT_FALSE(bus.Unsubscribe(99));
  bus.Publish("comparison_complete", {{"k", "w"}});
  EXPECT_EQ(calls, (std::vector<std::string>{"c2:w", "all1:comparison_complete", "all2:comparison_complete"}));
}

TEST(EventBusTest, PublishingWithoutHandlersDoesNothing) {
  EventBus bus;
  bus.Publish("nobody_listens", {{"a", "b"}});
  int calls = 0;
  bus.Subscribe("x", [&](const BusEvent&) { ++calls; });
  bus.Publish("y", {});
  EXPECT_EQ(calls, 0);
}

TEST(EventBusTest, HandlersMayPublishAndRegisterFromInsideADispatch) {
  EventBus bus;
  std::vector<std::string> calls;
  int lateCalls = 0;
  bus.Subscribe("first", [&](const BusEvent&) {
    calls.push_back("first");
    bus.Subscribe("first", [&](const BusEvent&) { ++lateCalls; });  // misses this event
    bus.Publish("second", {});
  });
  int32_t selfRemoving = 0;
  // The id is assigned only after Subscribe returns, but the handler reads it later, during a
  // dispatch, so it removes itself with the right id.
  selfRemoving = bus.Subscribe("second", [&](const BusEvent&) {
    calls.push_back("second");
    bus.Unsubscribe(selfRemoving);
  });

  bus.Publish("first", {});
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(lateCalls, 0);
  bus.Publish("second", {});
  EXPECT_EQ(calls.size(), 2u);  // the handler removed itself
}

TEST(EventBusTest, ConcurrentPublishersReachEveryHandler) {
  EventBus bus;
  std::atomic<int> received{0};
  bus.Subscribe("", [&](const BusEvent&) { ++received; });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i) bus.Publish("tick", {});
    });
  for (auto& thread : threads) thread.join();
  // 4 threads times 500 publishes gives 2000 calls, so no event is lost when Publish runs
  // concurrently.
  EXPECT_EQ(received.load(), 2000);
}

TEST(EventBusTest, TimestampsAreMillisecondsSinceTheUnixEpoch) {
  using namespace std::chrono;
  system_clock::time_point when{seconds(1893456000) + milliseconds(250)};  // 2030-01-01 00:00:00.250 UTC
  EXPECT_EQ(EventBus::TimestampMs(when), 1893456000250);

  EventBus bus;
  BusEvent seen;
  bus.Subscribe("stamp", [&](const BusEvent& e) { seen = e; });
  int64_t before = EventBus::TimestampMs(system_clock::now());
  // The data is a std::map, so its keys come out sorted and "a" is first even though "b" was given
  // first.
  bus.Publish("stamp", {{"b", "2"}, {"a", "1"}});
  int64_t after = EventBus::TimestampMs(system_clock::now());
  EXPECT_EQ(seen.name, "stamp");
  EXPECT_GE(seen.timestampMs, before);
  EXPECT_LE(seen.timestampMs, after);
  EXPECT_EQ(seen.data.begin()->first, "a");
}

TEST(EventBusTest, TheProcessWideBusIsOneObject) { EXPECT_EQ(&EventBus::Instance(), &EventBus::Instance()); }

}  // namespace
}  // namespace Tarnwell
