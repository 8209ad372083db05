/*
 * Gathers an engine run's progress reports, which may arrive on several threads, behind one mutex,
 * and answers every query from a copy taken under that lock. Callback captures this, so the
 * recorder must outlive every run that uses the callback.
 */
#pragma once
#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "records/source_provider.h"

namespace Tarnwell::TestKit {

// Collects progress reports, which arrive from several threads at once.
class ProgressRecorder {
 public:
  ProgressCallback Callback() {
    return [this](const std::string& message, int percent) {
      std::lock_guard<std::mutex> guard(mutex_);
      reports_.emplace_back(message, percent);
    };
  }

  std::vector<std::pair<std::string, int>> Reports() {
    std::lock_guard<std::mutex> guard(mutex_);
    return reports_;
  }

  // The messages in arrival order.
  std::vector<std::string> Messages() {
    std::vector<std::string> messages;
    for (const auto& report : Reports()) messages.push_back(report.first);
    return messages;
  }

  // Matches message and percent together, so the right message at another percent does not count.
  bool Has(const std::string& message, int percent) {
    auto reports = Reports();
    return std::find(reports.begin(), reports.end(), std::make_pair(message, percent)) != reports.end();
  }

  // The number of messages that start with prefix.
  size_t CountStartingWith(const std::string& prefix) {
    auto messages = Messages();
    return std::count_if(messages.begin(), messages.end(),
                         [&](const std::string& m) { return m.rfind(prefix, 0) == 0; });
  }

 private:
  std::mutex mutex_;
  std::vector<std::pair<std::string, int>> reports_;
};

}  // namespace Tarnwell::TestKit
