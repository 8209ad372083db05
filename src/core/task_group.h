#pragma once
#include <future>
#include <utility>
#include <vector>

namespace Tarnwell {

// The futures of pool tasks that refer to their submitter's data. The group waits for every
// task still pending when it is destroyed, so no task outlives what it uses, also when the
// submitter leaves by an exception.
template <class Result>
class TaskGroup {
 public:
  TaskGroup() = default;
  ~TaskGroup() { WaitAll(); }
  TaskGroup(const TaskGroup&) = delete;
  TaskGroup& operator=(const TaskGroup&) = delete;

  void Add(std::future<Result> task) { tasks_.push_back(std::move(task)); }

  // The futures in the order they were added.
  std::vector<std::future<Result>>& Tasks() { return tasks_; }

  // Waits for every task whose result has not been taken; results and exceptions stay in
  // their futures.
  void WaitAll() {
    for (auto& task : tasks_)
      if (task.valid()) task.wait();
  }

 private:
  std::vector<std::future<Result>> tasks_;
};

}  // namespace Tarnwell
