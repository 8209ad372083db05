#include "engine/content_check.h"

#include <algorithm>
#include <exception>

#include "core/logger.h"
#include "core/task_group.h"
#include "core/thread_pool.h"
#include "engine/file_sha256.h"
#include "engine/normalized_text.h"
#include "engine/run_control.h"

namespace Tarnwell {
namespace {

constexpr const char* kCheckFailedStatus = "Content check failed";

void MarkCheckFailed(ComparisonResult& row) {
  row.contentDifferent = true;
  row.isMinorDiff = false;
  row.status = kCheckFailedStatus;
}

bool AllNormalizedLikeFirst(const std::vector<std::string>& copies) {
  for (size_t k = 1; k < copies.size(); ++k)
    if (!NormalizedTextsEqual(copies[0], copies[k])) return false;
  return true;
}

void CheckBlock(std::vector<ComparisonResult>& rows, size_t first, size_t last, const CopyFetcher& fetchCopy,
                const ProgressCallback& progress, const std::atomic<char>* cancel, std::atomic<uint64_t>& checked) {
  const size_t total = rows.size();
  for (size_t i = first; i < last; ++i) {
    if (IsCancelled(cancel)) return;
    try {
      CompareContent(rows[i], fetchCopy);
    } catch (const std::exception& e) {
      Logger::Instance().Error("NWayComparisonEngine: content check of " + rows[i].relativePath + " failed: " + e.what());
      MarkCheckFailed(rows[i]);
    } catch (...) {
      Logger::Instance().Error("NWayComparisonEngine: content check of " + rows[i].relativePath + " failed");
      MarkCheckFailed(rows[i]);
    }
    uint64_t done = ++checked;
    if (done % 50 == 0)
      Report(progress, "Deep comparison... " + std::to_string(done) + "/" + std::to_string(total),
               static_cast<int>(80 + (done * 15) / total));
  }
}

}  // namespace

void CompareContent(ComparisonResult& row, const CopyFetcher& fetchCopy) {
  std::vector<std::string> copies;
  std::vector<size_t> positions;
  for (size_t j = 0; j < row.instances.size(); ++j) {
    const FileInstance& instance = row.instances[j];
    if (!instance.exists) continue;
    std::string path = fetchCopy(j, instance.listedPath);
    if (path.empty()) continue;
    copies.push_back(std::move(path));
    positions.push_back(j);
  }
  if (copies.size() < 2) return;

  std::vector<std::string> digests;
  digests.reserve(copies.size());
  for (const std::string& copy : copies) digests.push_back(ComputeFileSha256(copy));
  for (size_t k = 0; k < digests.size(); ++k)
    if (!digests[k].empty()) row.instances[positions[k]].hash = digests[k];

  bool unreadable = false;
  bool allEqual = true;
  for (size_t k = 0; k < digests.size(); ++k) {
    if (digests[k].empty()) unreadable = true;
    if (digests[k] != digests[0]) allEqual = false;
  }
  if (unreadable) {
    MarkCheckFailed(row);
    return;
  }
  if (allEqual) {
    row.contentDifferent = false;
    return;
  }
  row.contentDifferent = true;
  if (row.status == "Identical") row.status = "Content differs (same size)";
  row.isMinorDiff = AllNormalizedLikeFirst(copies);
  if (row.isMinorDiff) row.status = "Minor differences (whitespace/line-endings only)";
}

void RunContentCheck(std::vector<ComparisonResult>& rows, const CopyFetcher& fetchCopy,
                     const ProgressCallback& progress, const std::atomic<char>* cancel) {
  Report(progress, "Performing deep content comparison...", 80);
  std::atomic<uint64_t> checked{0};
  TaskGroup<void> tasks;
  ThreadPool* pool = ThreadPool::Instance();
  for (size_t first = 0; first < rows.size(); first += kContentCheckBlockRows) {
    size_t last = std::min(rows.size(), first + kContentCheckBlockRows);
    tasks.Add(pool->Submit([&rows, first, last, &fetchCopy, &progress, cancel, &checked] {
      CheckBlock(rows, first, last, fetchCopy, progress, cancel, checked);
    }));
  }
  tasks.WaitAll();
}

}  // namespace Tarnwell
