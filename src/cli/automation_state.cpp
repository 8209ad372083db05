/*
 * Keeps one mutex-guarded record of comparison counts, the last JSON snapshot, the result rows
 * with their filtered selection and navigation position, the console's sources, the session name
 * and the built-in test outcomes. RecordComparison replaces the counts and the snapshot and
 * rewrites the shared state file. SetResults separately replaces the rows and resets the
 * selection; a caller that wants both must make both calls. Every method holds the lock for its
 * whole body, and getters hand back copies, so no caller keeps a reference into the record.
 */
#include "cli/automation_state.h"

#include <ctime>
#include <utility>

#include "cli/results_snapshot.h"
#include "cli/shared_state_file.h"

namespace Tarnwell {

AutomationState& AutomationState::Instance() {
  // Never destroyed: freeing every kept row one by one would only delay the process's exit.
  static AutomationState* const instance = new AutomationState;
  return *instance;
}

void AutomationState::RecordComparison(const std::vector<std::string>& sources,
                                       const std::vector<ComparisonResult>& rows, int identicalCount,
                                       int differentCount, int missingCount, const std::string& runBy) {
  std::lock_guard<std::mutex> lock(mutex_);
  lastSources_ = sources;
  identical_ = identicalCount;
  different_ = differentCount;
  missing_ = missingCount;
  // The time is taken before the snapshot is built, so the snapshot and GetLastTimestamp carry the
  // same second.
  lastTimestamp_ = static_cast<int64_t>(std::time(nullptr));
  // Swapping with an empty string releases the old buffer, so memory holds at most one large
  // snapshot while the new one is being built.
  std::string().swap(lastResultsJson_);  // the old snapshot goes before the new one is built
  lastResultsJson_ =
      BuildResultsSnapshot(sources, rows, identicalCount, differentCount, missingCount, lastTimestamp_);
  // The shared file is written while the lock is held, so every other call on the record waits for
  // that write to finish.
  SharedStateFile::Instance().WriteComparison(sources, static_cast<int>(rows.size()), identicalCount,
                                              differentCount, missingCount, runBy, 0.0);
}

void AutomationState::SetResults(std::vector<ComparisonResult> rows,
                                 const std::vector<SourceLocation>& rowLocations) {
  std::lock_guard<std::mutex> lock(mutex_);
  results_ = std::move(rows);
  locations_ = rowLocations;
  // Every row starts selected: three rows give the indices {0, 1, 2}.
  filteredIndices_.resize(results_.size());
  for (size_t i = 0; i < results_.size(); ++i) filteredIndices_[i] = i;
  // The filter name and the position are reset to match the full selection just built.
  filter_ = "all";
  navPosition_ = 0;
}

std::string AutomationState::GetLastResultsJson() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastResultsJson_;
}

int64_t AutomationState::GetLastTimestamp() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastTimestamp_;
}

int AutomationState::GetIdenticalCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return identical_;
}

int AutomationState::GetDifferentCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return different_;
}

int AutomationState::GetMissingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return missing_;
}

int AutomationState::GetTotalCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return identical_ + different_ + missing_;
}

std::vector<ComparisonResult> AutomationState::GetResults() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return results_;
}

std::vector<SourceLocation> AutomationState::GetLocations() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return locations_;
}

std::vector<size_t> AutomationState::GetFilteredIndices() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return filteredIndices_;
}

int AutomationState::GetFilteredCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(filteredIndices_.size());
}

void AutomationState::SetFilteredIndices(const std::vector<size_t>& indices) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The filter name is left unchanged here; SetFilter is a separate call, so the caller keeps the
  // name and the selection in step.
  filteredIndices_ = indices;
  navPosition_ = 0;
}

std::string AutomationState::GetFilter() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return filter_;
}

void AutomationState::SetFilter(const std::string& filter) {
  std::lock_guard<std::mutex> lock(mutex_);
  filter_ = filter;
}

int AutomationState::GetNavPosition() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return navPosition_;
}

void AutomationState::SetNavPosition(int position) {
  std::lock_guard<std::mutex> lock(mutex_);
  navPosition_ = position;
}

std::vector<std::string> AutomationState::GetSources() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return cliSources_;
}

void AutomationState::SetSources(const std::vector<std::string>& sources) {
  std::lock_guard<std::mutex> lock(mutex_);
  cliSources_ = sources;
}

std::string AutomationState::GetSessionName() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return sessionName_;
}

void AutomationState::SetSessionName(const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  sessionName_ = name;
}

ComparisonOptions AutomationState::GetOptions() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return options_;
}

void AutomationState::RecordTestResult(const std::string& name, bool passed, const std::string& message) {
  std::lock_guard<std::mutex> lock(mutex_);
  testResults_[name] = TestOutcome{passed, message};
}

std::map<std::string, AutomationState::TestOutcome> AutomationState::GetTestResults() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return testResults_;
}

}  // namespace Tarnwell
