// What the Run Script command adds around a script's log lines, and how lines cross threads.
#include "mainwindow/model/script_run.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace Tarnwell {
namespace {

// The text begins with a newline so it starts its own line after a script's last output; a default
// result prints 0 and 0, a negative exit code keeps its sign, and the largest 64-bit count prints
// in full.
TEST(ScriptRunTest, TheCompletionLineStartsOnALineOfItsOwn) {
  ScriptResult result;
  EXPECT_EQ(ScriptCompletionText(result), "\n--- Script complete. Exit code: 0. Differences: 0 ---");
  result.exitCode = -3;
  result.differenceCount = 18446744073709551615ull;
  EXPECT_EQ(ScriptCompletionText(result),
            "\n--- Script complete. Exit code: -3. Differences: 18446744073709551615 ---");
}

// A run that returns passes its result through and logs nothing; a std exception logs its message
// and a throw of anything else logs "Unknown error", both ending with exit code 1 and no
// differences.
TEST(ScriptRunTest, AnExceptionLeavingTheRunIsLoggedAndEndsWithExitCodeOne) {
  std::vector<std::string> logged;
  auto log = [&](const std::string& line) { logged.push_back(line); };
  ScriptResult finished;
  finished.exitCode = 4;
  finished.differenceCount = 2;
  ScriptResult result = RunScriptCatching([&] { return finished; }, log);
  EXPECT_EQ(result.exitCode, 4);
  EXPECT_EQ(result.differenceCount, 2u);
  EXPECT_TRUE(logged.empty());

  result = RunScriptCatching([]() -> ScriptResult { throw std::runtime_error("HttpClient: connection refused"); }, log);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.differenceCount, 0u);
  result = RunScriptCatching([]() -> ScriptResult { throw 42; }, log);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(logged, (std::vector<std::string>{"HttpClient: connection refused", "Unknown error"}));
}

// Push returns true only when the queue was empty, so the taker is woken once per batch; TakeAll
// hands back every waiting line in push order and leaves the queue empty.
TEST(ScriptRunTest, TheQueueWakesOncePerEmptyingAndKeepsEachThreadsOrder) {
  ScriptLineQueue queue;
  EXPECT_TRUE(queue.Push("a"));
  EXPECT_FALSE(queue.Push("b"));
  EXPECT_EQ(queue.TakeAll(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(queue.TakeAll().empty());
  EXPECT_TRUE(queue.Push("c"));  // empty again: the next line wakes the taker anew
  queue.TakeAll();

  constexpr int kThreads = 4;
  constexpr int kLines = 2000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&queue, t] {
      for (int i = 0; i < kLines; ++i) queue.Push(std::to_string(t) + ":" + std::to_string(i));
    });
  }
  std::vector<std::string> taken;
  auto takeAll = [&] {
    std::vector<std::string> lines = queue.TakeAll();
    taken.insert(taken.end(), lines.begin(), lines.end());
  };
  while (taken.size() < kThreads * kLines) {  // taking while the threads still push
    takeAll();
    std::this_thread::yield();
  }
  for (std::thread& thread : threads) thread.join();
  ASSERT_EQ(taken.size(), static_cast<size_t>(kThreads * kLines));
  // next counts the lines seen from each thread, so each thread's lines must arrive in order even
  // when threads interleave: "1:0", "0:0", "1:1" passes.
  std::vector<int> next(kThreads, 0);
  for (const std::string& line : taken) {
    const int thread = line[0] - '0';
    EXPECT_EQ(line, std::to_string(thread) + ":" + std::to_string(next[thread]++));
  }
}

}  // namespace
}  // namespace Tarnwell
