/*
 * Decides, for each comparison row, whether its existing copies have the same content.
 * RunContentCheck splits the rows into blocks by count and bytes and runs CheckBlock on pool
 * threads. Each row goes through CompareContent, which first tries to settle it by matching
 * content ids. Otherwise it gathers digests from recorded hashes and from copies read into memory
 * or fetched as files, hashes those copies (large ones in parallel) and sets contentDifferent,
 * isMinorDiff and the status. FillDeferredDigests later fills in digests for rows settled by ids,
 * and CopiesToFetch lists in advance the copies CompareContent will ask for.
 */
#include "engine/content_check.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <future>

#include "core/logger.h"
#include "core/task_group.h"
#include "core/thread_pool.h"
#include "engine/file_sha256.h"
#include "engine/hash_progress.h"
#include "engine/normalized_text.h"
#include "engine/run_control.h"
#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

constexpr const char* kCheckFailedStatus = "Content check failed";

void MarkCheckFailed(ComparisonResult& row) {
  row.contentDifferent = true;
  // A failed check counts as a real difference, never a minor one.
  row.isMinorDiff = false;
  row.status = kCheckFailedStatus;
}

bool AllNormalizedLikeFirst(const std::vector<ContentCopy>& copies) {
  // Each copy is compared with the first only; with a single copy the result is true.
  for (size_t k = 1; k < copies.size(); ++k)
    if (!NormalizedTextsEqual(copies[0], copies[k])) return false;
  return true;
}

bool HasRecordedHash(const RecordedHashSources& recordedHash, size_t index) {
  // recordedHash may be shorter than the instance list; a missing entry means the source has no
  // recorded hash.
  return index < recordedHash.size() && recordedHash[index];
}

// The instances that can give a digest: fetched copies and recorded hashes.
size_t DigestCandidates(const ComparisonResult& row, const RecordedHashSources& recordedHash) {
  size_t candidates = 0;
  for (size_t j = 0; j < row.instances.size(); ++j) {
    const FileInstance& instance = row.instances[j];
    // An instance of a recorded-hash source counts only when it carries a hash, because its
    // content is never fetched.
    if (instance.exists && (!HasRecordedHash(recordedHash, j) || !instance.hash.empty())) ++candidates;
  }
  return candidates;
}

// True when the row's existing instances (two or more, none of a recorded-hash source) all
// have the same blob id.
bool SameContentIds(const ComparisonResult& row, const RecordedHashSources& recordedHash,
                    const ContentIdFetcher& contentId) {
  if (!contentId) return false;
  std::string first;
  size_t present = 0;
  for (size_t j = 0; j < row.instances.size(); ++j) {
    const FileInstance& instance = row.instances[j];
    if (!instance.exists) continue;
    if (HasRecordedHash(recordedHash, j)) return false;
    // Ids are compared lower-cased, so "ABC" and "abc" match; an empty id from any instance means
    // the ids cannot settle the row.
    std::string id = AsciiLower(contentId(j, instance.listedPath));
    if (id.empty() || (present > 0 && id != first)) return false;
    if (present++ == 0) first = std::move(id);
  }
  // A single existing instance is never called the same.
  return present >= 2;
}

// SameContentIds, with the instances then marked digestDeferred.
bool SettledByContentIds(ComparisonResult& row, const RecordedHashSources& recordedHash,
                         const ContentIdFetcher& contentId) {
  if (!SameContentIds(row, recordedHash, contentId)) return false;
  for (FileInstance& instance : row.instances)
    if (instance.exists) {
      instance.hash.clear();  // a listed hash (a GitHub blob SHA) is no SHA-256
      // FillDeferredDigests later gives these instances one computed SHA-256.
      instance.digestDeferred = true;
    }
  row.contentDifferent = false;
  return true;
}

// The digest of one copy, a file's progress reported when the row has a callback.
std::string HashCopy(const ContentCopy& copy, int64_t size, const HashReporting& reporting) {
  if (copy.inMemory) return Sha256Hex(copy.bytes);
  if (!reporting.progress || !*reporting.progress) return ComputeFileSha256(copy.path);
  HashProgress progress(*reporting.progress, reporting.percent, copy.path, static_cast<uint64_t>(size));
  return ComputeFileSha256(copy.path, std::ref(progress));
}

// The instance's content read through readContent when it is small enough and the source
// reads it, else its copy fetched; false when neither gives it.
bool FetchContent(size_t index, const FileInstance& instance, const CopyFetcher& fetchCopy,
                  const ContentReader& readContent, ContentCopy& copy) {
  // Only files under kInMemoryCopyBytes are offered to readContent; when it declines or fails, the
  // file copy is fetched instead.
  if (readContent && instance.size < kInMemoryCopyBytes && readContent(index, instance.listedPath, copy.bytes)) {
    copy.inMemory = true;
    return true;
  }
  copy.path = fetchCopy(index, instance.listedPath);
  // An empty fetched path means the copy could not be obtained.
  return !copy.path.empty();
}

// The digests of the copies in order. Large copies beyond the first are hashed on threads
// of their own beside it, so a row of big files keeps as many cores busy as it has copies.
std::vector<std::string> HashCopies(const std::vector<ContentCopy>& copies, const std::vector<int64_t>& sizes,
                                    const HashReporting& reporting) {
  std::vector<std::string> digests(copies.size());
  std::vector<std::future<std::string>> beside(copies.size());
  // The loop starts at 1 because the first copy is always hashed on this thread while the others
  // run.
  for (size_t k = 1; k < copies.size(); ++k)
    if (sizes[k] >= kParallelHashBytes)
      beside[k] = std::async(std::launch::async, HashCopy, std::cref(copies[k]), sizes[k], std::cref(reporting));
  for (size_t k = 0; k < copies.size(); ++k)
    digests[k] = beside[k].valid() ? beside[k].get() : HashCopy(copies[k], sizes[k], reporting);
  return digests;
}

void CheckBlock(std::vector<ComparisonResult>& rows, size_t first, size_t last, const CopyFetcher& fetchCopy,
                const RecordedHashSources& recordedHash, const ContentIdFetcher& contentId,
                const ContentReader& readContent, const ProgressCallback& progress, const std::atomic<char>* cancel, const CheckedRowHandler& onChecked,
                std::atomic<uint64_t>& checked) {
  const size_t total = rows.size();
  std::vector<size_t> read;
  for (size_t i = first; i < last; ++i) {
    read.clear();
    // After cancellation the rest of the block is not checked, but each row is still handed to
    // onChecked with an empty read list.
    if (IsCancelled(cancel)) {
      if (!onChecked) return;
      onChecked(rows[i], read);
      continue;
    }
    try {
      // The percent runs from 80 to 95 over the rows: with 200 rows and 100 checked, 80 + 1500 /
      // 200 gives 87.
      const HashReporting reporting{&progress, static_cast<int>(80 + (checked.load() * 15) / total)};
      CompareContent(rows[i], fetchCopy, recordedHash, reporting, &read, contentId, readContent);
    } catch (const std::exception& e) {
      Logger::Instance().Error("NWayComparisonEngine: content check of " + rows[i].relativePath + " failed: " + e.what());
      // A throwing check marks only this row as failed, and the block goes on with the next row.
      MarkCheckFailed(rows[i]);
    } catch (...) {
      Logger::Instance().Error("NWayComparisonEngine: content check of " + rows[i].relativePath + " failed");
      MarkCheckFailed(rows[i]);
    }
    if (onChecked) onChecked(rows[i], read);
    // checked is shared by every block, so the report at every 50th row counts rows across all
    // threads.
    uint64_t done = ++checked;
    if (done % 50 == 0)
      Report(progress, "Deep comparison... " + std::to_string(done) + "/" + std::to_string(total),
               static_cast<int>(80 + (done * 15) / total));
  }
}

// The bytes the check of a row may read: the sizes of its existing instances.
int64_t RowBytes(const ComparisonResult& row) {
  int64_t bytes = 0;
  for (const FileInstance& instance : row.instances)
    if (instance.exists && instance.size > 0) bytes += instance.size;
  return bytes;
}

// The end of the block that starts at first: kContentCheckBlockRows rows, or fewer once
// they hold kContentCheckBlockBytes.
size_t BlockEnd(const std::vector<ComparisonResult>& rows, size_t first) {
  const size_t last = std::min(rows.size(), first + kContentCheckBlockRows);
  int64_t bytes = 0;
  for (size_t i = first; i < last; ++i) {
    bytes += RowBytes(rows[i]);
    // A row that alone reaches the byte limit ends a block of one, so every block holds at least
    // one row.
    if (bytes >= kContentCheckBlockBytes) return i + 1;
  }
  return last;
}

}  // namespace

void CompareContent(ComparisonResult& row, const CopyFetcher& fetchCopy, const RecordedHashSources& recordedHash,
                    const HashReporting& reporting, std::vector<size_t>* readInstances,
                    const ContentIdFetcher& contentId, const ContentReader& readContent) {
  if (DigestCandidates(row, recordedHash) < 2) return;  // nothing to compare: no copy is fetched
  if (SettledByContentIds(row, recordedHash, contentId)) return;
  std::vector<ContentCopy> copies;
  std::vector<int64_t> sizes;
  std::vector<size_t> positions;
  std::vector<std::string> recordedDigests;
  for (size_t j = 0; j < row.instances.size(); ++j) {
    const FileInstance& instance = row.instances[j];
    if (!instance.exists) continue;
    if (HasRecordedHash(recordedHash, j)) {
      // A recorded-hash source gives its stored hash without any fetch; one with no hash adds
      // nothing.
      if (!instance.hash.empty()) recordedDigests.push_back(instance.hash);
      continue;
    }
    ContentCopy copy;
    if (!FetchContent(j, instance, fetchCopy, readContent, copy)) continue;
    copies.push_back(std::move(copy));
    sizes.push_back(instance.size);
    positions.push_back(j);
  }
  // Failed fetches may leave fewer than two digests, and then the row is left as it was.
  if (copies.size() + recordedDigests.size() < 2) return;

  const std::vector<std::string> digests = HashCopies(copies, sizes, reporting);
  for (size_t k = 0; k < digests.size(); ++k) {
    if (digests[k].empty()) continue;
    // Successful digests are stored even when another copy fails below.
    row.instances[positions[k]].hash = digests[k];
    if (readInstances) readInstances->push_back(positions[k]);
  }

  // An empty digest means a copy could not be hashed, which fails the whole row.
  if (std::find(digests.begin(), digests.end(), std::string()) != digests.end()) {
    MarkCheckFailed(row);
    return;
  }
  // With no hashed copies there are at least two recorded digests at this point, so
  // recordedDigests[0] exists.
  const std::string& reference = digests.empty() ? recordedDigests[0] : digests[0];
  auto sameAsReference = [&reference](const std::string& digest) { return digest == reference; };
  if (std::all_of(digests.begin(), digests.end(), sameAsReference) &&
      std::all_of(recordedDigests.begin(), recordedDigests.end(), sameAsReference)) {
    row.contentDifferent = false;
    return;
  }
  row.contentDifferent = true;
  // Only an "Identical" status is rewritten; any other status stays.
  if (row.status == "Identical") row.status = "Content differs (same size)";
  // A recorded hash stands for content that can be read only when some copy has it.
  const bool recordedContentKnown =
      std::all_of(recordedDigests.begin(), recordedDigests.end(), [&digests](const std::string& recorded) {
        return std::find(digests.begin(), digests.end(), recorded) != digests.end();
      });
  // Minor needs two hashed copies whose normalized texts match the first's, and every recorded
  // digest must appear among the copies' digests. For example, copies that differ only in line
  // endings, with a recorded hash equal to one of them, count as minor.
  row.isMinorDiff = copies.size() >= 2 && recordedContentKnown && AllNormalizedLikeFirst(copies);
  if (row.isMinorDiff) row.status = "Minor differences (whitespace/line-endings only)";
}

std::vector<std::vector<std::string>> CopiesToFetch(const std::vector<ComparisonResult>& rows,
                                                    const std::vector<bool>& wanted,
                                                    const RecordedHashSources& recordedHash,
                                                    const ContentIdFetcher& contentId) {
  std::vector<std::vector<std::string>> paths(wanted.size());
  // With no source wanted, every list stays empty.
  if (std::find(wanted.begin(), wanted.end(), true) == wanted.end()) return paths;
  for (const ComparisonResult& row : rows) {
    // Skips the same rows that CompareContent settles without fetching, so only copies it will
    // request are listed.
    if (DigestCandidates(row, recordedHash) < 2 || SameContentIds(row, recordedHash, contentId)) continue;
    for (size_t j = 0; j < row.instances.size() && j < wanted.size(); ++j)
      if (wanted[j] && row.instances[j].exists && !HasRecordedHash(recordedHash, j))
        paths[j].push_back(row.instances[j].listedPath);
  }
  return paths;
}

void FillDeferredDigests(std::vector<ComparisonResult>& rows, const CopyFetcher& fetchCopy) {
  for (ComparisonResult& row : rows) {
    std::string digest;
    // Stops at the first deferred instance whose copy can be fetched; that one digest serves every
    // deferred instance of the row.
    for (size_t j = 0; j < row.instances.size() && digest.empty(); ++j) {
      if (!row.instances[j].digestDeferred) continue;
      const std::string path = fetchCopy(j, row.instances[j].listedPath);
      if (!path.empty()) digest = ComputeFileSha256(path);
    }
    for (FileInstance& instance : row.instances)
      if (instance.digestDeferred) {
        // Each deferred instance gets that digest, which is empty when no copy could be fetched,
        // and loses its deferred mark.
        instance.hash = digest;
        instance.digestDeferred = false;
      }
  }
}

void RunContentCheck(std::vector<ComparisonResult>& rows, const CopyFetcher& fetchCopy,
                     const ProgressCallback& progress, const std::atomic<char>* cancel,
                     const RecordedHashSources& recordedHash, const CheckedRowHandler& onChecked,
                     const ContentIdFetcher& contentId, const ContentReader& readContent) {
  Report(progress, "Performing deep content comparison...", 80);
  std::atomic<uint64_t> checked{0};
  TaskGroup<void> tasks;
  ThreadPool* pool = ThreadPool::Instance();
  for (size_t first = 0, last = 0; first < rows.size(); first = last) {
    // Blocks cover the rows in order without overlap, so each row is written by one task only.
    last = BlockEnd(rows, first);
    tasks.Add(pool->Submit(
        [&rows, first, last, &fetchCopy, &recordedHash, &contentId, &readContent, &progress, cancel, &onChecked,
         &checked] {
          CheckBlock(rows, first, last, fetchCopy, recordedHash, contentId, readContent, progress, cancel, onChecked,
                     checked);
        }));
  }
  tasks.WaitAll();
  for (auto& task : tasks.Tasks()) task.get();  // the first handler's exception, if any
}

}  // namespace Tarnwell
