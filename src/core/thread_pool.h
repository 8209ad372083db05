#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace Tarnwell {

// A fixed set of worker threads running queued tasks first in, first out. Results (or the
// exception a task threw) come back through the futures Submit returns. A stopped pool
// still runs every task queued before the stop.
class ThreadPool {
 public:
  // Starts numThreads workers, placed on NUMA nodes in turn when numaAware.
  // Throws "ThreadPool: numThreads must be > 0" and
  // "ThreadPool: Failed to create worker threads: <what>".
  ThreadPool(size_t numThreads, bool numaAware);
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  // Queues a task. Throws "ThreadPool: Cannot submit task to stopped pool" after Shutdown.
  template <class F>
  auto Submit(F&& task) -> std::future<std::invoke_result_t<std::decay_t<F>>>;

  // Stops the pool and joins every worker after the queue has drained.
  void Shutdown();

  size_t WorkerCount() const { return workers_.size(); }

  // The process-wide pool, built on first use: TARNWELL_THREADS, then the settings value
  // "ThreadCount", then the processor count decide its size.
  static ThreadPool* Instance();

  // The size of the process-wide pool from its three inputs: the environment text (or
  // null), the settings value (if any) and the processor count.
  static size_t ResolveThreadCount(const char* environmentValue, std::optional<long long> settingsValue,
                                   size_t processorCount);

 private:
  struct WorkerContext {
    ThreadPool* pool;
    uint64_t index;
    uint32_t nodeCount;
    bool numaAware;
  };

  static void CreateGlobal();
  static void WorkerEntry(std::unique_ptr<WorkerContext> context);
  void WorkerLoop();

  std::vector<std::thread> workers_;
  std::deque<std::function<void()>> queue_;
  std::mutex mutex_;
  std::condition_variable workAvailable_;
  std::atomic<bool> stop_{false};
};

template <class F>
auto ThreadPool::Submit(F&& task) -> std::future<std::invoke_result_t<std::decay_t<F>>> {
  using Result = std::invoke_result_t<std::decay_t<F>>;
  auto packaged = std::make_shared<std::packaged_task<Result()>>(std::forward<F>(task));
  std::future<Result> future = packaged->get_future();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stop_) throw std::runtime_error("ThreadPool: Cannot submit task to stopped pool");
    queue_.emplace_back([packaged] { (*packaged)(); });
  }
  workAvailable_.notify_one();
  return future;
}

}  // namespace Tarnwell
