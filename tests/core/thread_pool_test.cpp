#include "core/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>

namespace Tarnwell {
namespace {

TEST(ThreadPoolTest, SizingTable) {
  struct Case {
    const char* environment;
    std::optional<long long> setting;
    size_t processors;
    size_t expected;
  };
  const Case cases[] = {
      {"8", 20, 16, 8},         {"12abc", std::nullopt, 4, 12}, {" +5", std::nullopt, 4, 5},
      {"0", 6, 16, 6},          {"33", 6, 16, 6},               {"-4", 6, 16, 6},
      {"x", 6, 16, 6},          {"", 6, 16, 6},                 {nullptr, 32, 2, 32},
      {nullptr, 0, 7, 7},       {nullptr, 40, 7, 7},            {nullptr, 4294967295LL, 7, 7},
      {nullptr, std::nullopt, 64, 32}, {nullptr, std::nullopt, 0, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ThreadPool::ResolveThreadCount(c.environment, c.setting, c.processors), c.expected)
        << (c.environment ? c.environment : "(unset)");
  }
}

TEST(ThreadPoolTest, ZeroThreadsThrows) {
  try {
    ThreadPool pool(0, true);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "ThreadPool: numThreads must be > 0");
  }
}

TEST(ThreadPoolTest, ResultsExceptionsAndOrder) {
  ThreadPool pool(1, true);
  std::vector<int> order;
  std::vector<std::future<void>> done;
  for (int i = 0; i < 5; ++i) done.push_back(pool.Submit([&order, i] { order.push_back(i); }));
  auto failing = pool.Submit([]() -> int { throw std::logic_error("task failed"); });
  auto value = pool.Submit([] { return std::string("after"); });
  for (auto& f : done) f.get();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_THROW(failing.get(), std::logic_error);
  EXPECT_EQ(value.get(), "after");
}

TEST(ThreadPoolTest, ShutdownDrainsQueueThenRefusesWork) {
  ThreadPool pool(2, false);
  std::atomic<int> ran{0};
  std::vector<std::future<void>> futures;
  for (int i = 0; i < 50; ++i)
    futures.push_back(pool.Submit([&ran] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ++ran;
    }));
  pool.Shutdown();
  EXPECT_EQ(ran.load(), 50);
  for (auto& f : futures) EXPECT_EQ(f.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  try {
    pool.Submit([] {});
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "ThreadPool: Cannot submit task to stopped pool");
  }
  pool.Shutdown();  // a second shutdown joins nothing
}

TEST(ThreadPoolTest, TasksMaySubmitTasks) {
  ThreadPool pool(2, true);
  auto outer = pool.Submit([&pool] { return pool.Submit([] { return 7; }); });
  EXPECT_EQ(outer.get().get(), 7);
}

TEST(ThreadPoolTest, GlobalInstanceIsShared) {
  ThreadPool* first = ThreadPool::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, ThreadPool::Instance());
  EXPECT_GE(first->WorkerCount(), 1u);
  EXPECT_LE(first->WorkerCount(), 32u);
}

}  // namespace
}  // namespace Tarnwell
