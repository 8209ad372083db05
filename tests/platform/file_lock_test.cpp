#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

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
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(secondHeld);
  }
  second.join();
  EXPECT_TRUE(secondHeld);
}

TEST(ExclusiveFileLockTest, FailsInAMissingFolder) {
  TestKit::ScopedTempDir dir;
  ExclusiveFileLock lock(dir / "missing/state.lock");
  EXPECT_FALSE(lock.IsHeld());
  EXPECT_NE(lock.Error().find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace Tarnwell
