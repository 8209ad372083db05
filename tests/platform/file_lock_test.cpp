/*
 * Tests ExclusiveFileLock, which is taken in its constructor and released when the object leaves
 * scope. A second lock on the same path blocks until the first is released. Holders that delete
 * the lock file on their way out still never overlap. A path in a missing folder gives an unheld
 * lock with an error text.
 */
#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "support/test_support.h"

namespace Tarnwell {
namespace {

TEST(ExclusiveFileLockTest, SecondLockWaitsForTheFirst) {
  TestKit::ScopedTempDir dir;
  const std::string lockPath = dir / "state.lock";
  std::atomic<bool> secondHeld{false};
  std::thread second;
  {
    ExclusiveFileLock first(lockPath);
    ASSERT_TRUE(first.IsHeld()) << first.Error();
    second = std::thread([&] {
      ExclusiveFileLock lock(lockPath);
      secondHeld = lock.IsHeld();
    });
    // The sleep gives the second thread time to reach its lock; if locking did not wait,
    // secondHeld would already be true.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(secondHeld);
  }
  // first went out of scope above, so the second lock can now be taken and the thread ends.
  second.join();
  EXPECT_TRUE(secondHeld);
}

// Holders that remove the lock file as their last step: the next one locks the file at the
// path afresh, never one of the removed file beside a holder of the new one.
TEST(ExclusiveFileLockTest, ARemovedLockFileStillExcludes) {
  TestKit::ScopedTempDir dir;
  const std::string lockPath = dir / "state.lock";
  std::atomic<int> inside{0};
  std::atomic<int> overlaps{0};
  std::vector<std::thread> holders;
  for (int t = 0; t < 8; ++t) {
    holders.emplace_back([&, t] {
      for (int round = 0; round < 50; ++round) {
        ExclusiveFileLock lock(lockPath);
        // An unheld lock, or another thread already inside, counts as an overlap. A lone holder
        // moves inside from 0 to 1.
        if (!lock.IsHeld() || inside.fetch_add(1) != 0) ++overlaps;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        inside.fetch_sub(1);
        // The condition is staggered by t, so in each round some threads remove the file while
        // others leave it.
        if ((round + t) % 2 == 0) lock.RemoveFile();
      }
    });
  }
  for (std::thread& holder : holders) holder.join();
  EXPECT_EQ(overlaps.load(), 0);
  ExclusiveFileLock last(lockPath);
  ASSERT_TRUE(last.IsHeld());
  last.RemoveFile();
  // RemoveFile on a held lock deletes the path, so no file is left behind.
  EXPECT_FALSE(std::filesystem::exists(lockPath));
}

TEST(ExclusiveFileLockTest, FailsInAMissingFolder) {
  TestKit::ScopedTempDir dir;
  ExclusiveFileLock lock(dir / "missing/state.lock");
  EXPECT_FALSE(lock.IsHeld());
  EXPECT_NE(lock.Error().find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace Tarnwell
