/*
 * Tests how the comparison announcements update a ComparisonStatusStore and publish matching
 * events on an EventBus. Each Announce call takes the store and the bus as arguments, so a test
 * can use private instances instead of the process-wide ones. The store must already show a step
 * when its event is dispatched, because subscribers read it from inside their handlers. Payloads
 * map strings to strings, so counts and booleans arrive as decimal text and "true" or "false".
 */
#include "core/comparison_events.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Tarnwell {
namespace {

using Payload = std::map<std::string, std::string>;

// Builds a SourceLocation from its path and then overwrites its type, because the constructor used
// here only takes the location.
SourceLocation Source(int32_t type, const std::string& location) {
  SourceLocation source(location);
  source.type = type;
  return source;
}

TEST(ComparisonStatusTest, AFreshStoreIsEmpty) {
  ComparisonStatusStore store;
  ComparisonStatus status = store.Get();
  EXPECT_EQ(status.state, "");
  EXPECT_TRUE(status.sources.empty());
  for (int32_t counter : status.counters) EXPECT_EQ(counter, 0);
  for (bool flag : status.flags) EXPECT_FALSE(flag);
  EXPECT_EQ(status.running, 0);
  // Instance() hands back one shared store each time; the local store above is a separate object.
  EXPECT_EQ(&ComparisonStatusStore::Instance(), &ComparisonStatusStore::Instance());
}

TEST(ComparisonStatusTest, KindNames) {
  EXPECT_EQ(SourceKindName(GITHUB_REPO), "github");
  EXPECT_EQ(SourceKindName(GITHUB_URL), "github");
  EXPECT_EQ(SourceKindName(GIT_REPO), "git");
  // Every type other than the two github types and GIT_REPO maps to "local", snapshots and
  // archives included.
  for (int32_t type : {LOCAL_PATH, FTP_SERVER, ARCHIVE_FILE, S3_BUCKET, SNAPSHOT}) EXPECT_EQ(SourceKindName(type), "local");
}

TEST(ComparisonStatusTest, ARunIsAnnouncedWithItsSnapshotAlreadyUpdated) {
  ComparisonStatusStore store;
  EventBus bus;
  std::vector<std::pair<std::string, Payload>> events;
  std::vector<std::string> statesSeen;
  // An empty event name subscribes to all events. The handler also samples the store's state at
  // dispatch time, which shows that the snapshot is written before each event goes out.
  bus.Subscribe("", [&](const BusEvent& e) {
    events.emplace_back(e.name, e.data);
    statesSeen.push_back(store.Get().state);
  });

  ComparisonOptions options;
  options.deepComparison = true;
  options.ignoreCase = true;
  std::vector<SourceLocation> sources{Source(LOCAL_PATH, "/a"), Source(GIT_REPO, "/repo"),
                                      Source(GITHUB_URL, "https://github.com/o/r")};
  AnnounceComparisonStarted(sources, options, true, store, bus);
  ComparisonStatus started = store.Get();
  EXPECT_EQ(started.sources, (std::vector<std::string>{"/a", "/repo", "https://github.com/o/r"}));
  EXPECT_EQ(started.sourceKinds, (std::vector<std::string>{"local", "git", "github"}));
  EXPECT_TRUE(started.flags[0]);
  EXPECT_TRUE(started.flags[3]);
  EXPECT_TRUE(started.flags[5]);
  EXPECT_EQ(started.state, "comparing");
  EXPECT_EQ(started.running, 1);
  EXPECT_EQ(started.progressPercent, 0);

  // The five totals are total, identical, different, minor and missing, as the payload below names
  // them. Counter slots 1 to 4 receive 7, 3, 2 and 1. The missing count of 1 reaches only the
  // event payload, and slots 0 and 5 stay 0.
  AnnounceComparisonComplete({7, 3, 2, 1, 1}, store, bus);
  ComparisonStatus complete = store.Get();
  EXPECT_EQ(complete.counters, (std::array<int32_t, 6>{0, 7, 3, 2, 1, 0}));
  EXPECT_EQ(complete.state, "complete");
  EXPECT_EQ(complete.running, 0);
  EXPECT_EQ(complete.progressPercent, 100);

  // Clearing only moves the state to idle; the counters and sources of the finished run stay
  // readable.
  AnnounceResultsCleared(store, bus);
  ComparisonStatus cleared = store.Get();
  EXPECT_EQ(cleared.state, "idle");
  EXPECT_EQ(cleared.counters, complete.counters);
  EXPECT_EQ(cleared.sources, complete.sources);

  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].first, "comparison_started");
  EXPECT_EQ(events[0].second, (Payload{{"source_count", "3"}, {"deep_compare", "true"}, {"mode", "path"}}));
  EXPECT_EQ(events[1].first, "comparison_complete");
  EXPECT_EQ(events[1].second, (Payload{{"total_files", "7"},
                                       {"identical", "3"},
                                       {"different", "2"},
                                       {"minor", "1"},
                                       {"missing", "1"}}));
  EXPECT_EQ(events[2].first, "results_cleared");
  EXPECT_EQ(events[2].second, (Payload{{"message", "Results cleared"}}));
  EXPECT_EQ(statesSeen, (std::vector<std::string>{"comparing", "complete", "idle"}));
}

// A second start replaces the source list rather than appending to it, and matchByIdentity
// switches the payload mode from "path" to "identity".
TEST(ComparisonStatusTest, AnIdentityRunRebuildsTheSourceLists) {
  ComparisonStatusStore store;
  EventBus bus;
  Payload payload;
  bus.Subscribe("comparison_started", [&](const BusEvent& e) { payload = e.data; });
  ComparisonOptions options;
  options.matchByIdentity = true;
  AnnounceComparisonStarted({Source(LOCAL_PATH, "/a"), Source(LOCAL_PATH, "/b")}, options, false, store, bus);
  AnnounceComparisonStarted({Source(LOCAL_PATH, "/c")}, options, false, store, bus);
  EXPECT_EQ(payload, (Payload{{"source_count", "1"}, {"deep_compare", "false"}, {"mode", "identity"}}));
  EXPECT_EQ(store.Get().sources, std::vector<std::string>{"/c"});
  EXPECT_FALSE(store.Get().flags[5]);
}

}  // namespace
}  // namespace Tarnwell
