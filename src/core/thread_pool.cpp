/*
 * Builds the process-wide pool once through call_once: CreateGlobal picks the size, starts the
 * worker libraries and then constructs the pool, falling back to one worker. Each worker thread
 * owns its WorkerContext, may pin itself to a NUMA node, and then takes tasks from the shared
 * queue under mutex_, running each one with the lock released.
 */
#include "core/thread_pool.h"

#include <cstdlib>

#include "platform/cpu_topology.h"
#include "platform/settings_store.h"
#include "platform/worker_libraries.h"

namespace Tarnwell {
namespace {

// The upper bound for every thread-count source: environment or settings values above it are
// ignored, and a larger processor count is cut down to it.
constexpr long long kMaxThreads = 32;

std::once_flag globalOnce;

// Made on first use, after StartWorkerLibraries, so it is destroyed (and its workers
// joined) before those libraries clean up at exit.
std::unique_ptr<ThreadPool>& GlobalPool() {
  static std::unique_ptr<ThreadPool> pool;
  return pool;
}

bool InRange(long long value) { return value >= 1 && value <= kMaxThreads; }

}  // namespace

ThreadPool::ThreadPool(size_t numThreads, bool numaAware) {
  if (numThreads == 0) throw std::runtime_error("ThreadPool: numThreads must be > 0");
  try {
    workers_.reserve(numThreads);
    uint32_t nodeCount = numaAware ? NumaNodeCount() : 1;
    for (size_t index = 0; index < numThreads; ++index) {
      auto context = std::make_unique<WorkerContext>(WorkerContext{this, index, nodeCount, numaAware});
      workers_.emplace_back(&ThreadPool::WorkerEntry, std::move(context));
    }
  } catch (const std::exception& e) {
    // Joins the workers already started, since destroying a joinable std::thread would terminate
    // the program.
    Shutdown();
    throw std::runtime_error(std::string("ThreadPool: Failed to create worker threads: ") + e.what());
  }
}

ThreadPool::~ThreadPool() { Shutdown(); }

void ThreadPool::Shutdown() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  workAvailable_.notify_all();
  for (auto& worker : workers_)
    if (worker.joinable()) worker.join();
}

void ThreadPool::WorkerEntry(std::unique_ptr<WorkerContext> context) {
  // Workers are spread over the nodes by index: six workers on two nodes land on nodes 0, 1, 0, 1,
  // 0, 1.
  if (context->numaAware && context->nodeCount > 1)
    PinCurrentThreadToNumaNode(static_cast<unsigned>(context->index % context->nodeCount));
  context->pool->WorkerLoop();
}

void ThreadPool::WorkerLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    workAvailable_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    // Returns only when the pool is stopped and the queue is empty, so tasks queued before
    // Shutdown still run.
    if (stop_ && queue_.empty()) return;
    std::function<void()> task = std::move(queue_.front());
    queue_.pop_front();
    // The lock is released while the task runs so that other workers and Submit are not blocked.
    lock.unlock();
    task();
    lock.lock();
  }
}

size_t ThreadPool::ResolveThreadCount(const char* environmentValue, std::optional<long long> settingsValue,
                                      size_t processorCount) {
  if (environmentValue) {
    // atoll yields 0 for text that is not a number, which fails InRange and falls through.
    // Example: "64" with a setting of 8 gives 8; with neither, 48 processors give 32 and an
    // unknown count gives 4.
    long long fromEnvironment = std::atoll(environmentValue);
    if (InRange(fromEnvironment)) return static_cast<size_t>(fromEnvironment);
  }
  if (settingsValue && InRange(*settingsValue)) return static_cast<size_t>(*settingsValue);
  if (processorCount == 0) return 4;
  return processorCount > kMaxThreads ? kMaxThreads : processorCount;
}

void ThreadPool::CreateGlobal() {
  size_t count = ResolveThreadCount(std::getenv("TARNWELL_THREADS"), SettingsStore::Instance().GetInt("ThreadCount"),
                                    LogicalProcessorCount());
  StartWorkerLibraries();
  std::unique_ptr<ThreadPool>& pool = GlobalPool();
  try {
    pool = std::make_unique<ThreadPool>(count, true);
  } catch (const std::exception&) {
    pool = std::make_unique<ThreadPool>(1, true);
  }
}

ThreadPool* ThreadPool::Instance() {
  std::call_once(globalOnce, CreateGlobal);
  return GlobalPool().get();
}

}  // namespace Tarnwell
