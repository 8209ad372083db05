#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "records/comparison_options.h"
#include "records/comparison_result.h"
#include "records/source_location.h"

namespace Tarnwell {

// The process-wide record of the automation session: what one console command leaves for
// the next. Every operation holds the record's mutex for its whole run; getters return copies.
class AutomationState {
 public:
  // The process's record, created on first use and kept until the process ends.
  static AutomationState& Instance();

  AutomationState() = default;
  AutomationState(const AutomationState&) = delete;
  AutomationState& operator=(const AutomationState&) = delete;

  // Stores the sources, counts and time of a finished comparison, builds its JSON snapshot
  // and rewrites the shared state file (its failure is logged there). The rows, filter and
  // navigation position are left as they were. runBy is "CLI" or "GUI".
  void RecordComparison(const std::vector<std::string>& sources, const std::vector<ComparisonResult>& rows,
                        int identicalCount, int differentCount, int missingCount, const std::string& runBy);

  // Keeps the rows of the last comparison run in this process and their sources; every row
  // becomes selected, the filter "all" and the navigation position 0.
  void SetResults(std::vector<ComparisonResult> rows, const std::vector<SourceLocation>& rowLocations);

  std::string GetLastResultsJson() const;
  int64_t GetLastTimestamp() const;
  int GetIdenticalCount() const;
  int GetDifferentCount() const;
  int GetMissingCount() const;
  // The sum of the three recorded counts.
  int GetTotalCount() const;

  std::vector<ComparisonResult> GetResults() const;
  std::vector<SourceLocation> GetLocations() const;

  // Indices into GetResults() of the rows the current filter selects, ascending.
  std::vector<size_t> GetFilteredIndices() const;
  int GetFilteredCount() const;
  // Replaces the selection and moves the navigation position to 0.
  void SetFilteredIndices(const std::vector<size_t>& indices);

  std::string GetFilter() const;
  void SetFilter(const std::string& filter);

  // Index into the selection of the current row (not range-checked).
  int GetNavPosition() const;
  void SetNavPosition(int position);

  // The console's own source list.
  std::vector<std::string> GetSources() const;
  void SetSources(const std::vector<std::string>& sources);

  std::string GetSessionName() const;
  void SetSessionName(const std::string& name);

  ComparisonOptions GetOptions() const;

  // Stores the outcome of a built-in test, replacing an earlier one of the same name.
  void RecordTestResult(const std::string& name, bool passed, const std::string& message);

  struct TestOutcome {
    bool passed = false;
    std::string message;
  };
  // The built-in test outcomes by test name.
  std::map<std::string, TestOutcome> GetTestResults() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lastSources_;
  std::string lastResultsJson_;
  int32_t identical_ = 0;
  int32_t different_ = 0;
  int32_t missing_ = 0;
  int64_t lastTimestamp_ = 0;  // Unix seconds
  std::vector<std::string> cliSources_;
  ComparisonOptions options_;
  std::map<std::string, TestOutcome> testResults_;
  std::vector<ComparisonResult> results_;
  std::vector<SourceLocation> locations_;  // instance i of every row belongs to locations_[i]
  std::vector<size_t> filteredIndices_;
  std::string filter_ = "all";
  int32_t navPosition_ = 0;
  std::string sessionName_;
};

}  // namespace Tarnwell
