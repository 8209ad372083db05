#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "records/comparison_result.h"
#include "records/source_provider.h"

namespace Tarnwell {

// The local copy of one source's file: (source index, the path that source listed) -> a
// local path, or empty when the copy cannot be had. Called from several threads at once.
using CopyFetcher = std::function<std::string(size_t sourceIndex, const std::string& listedPath)>;

// The Git blob id of one source's file (ISourceProvider::ContentId): (source index, the path
// that source listed) -> 40 hexadecimal digits, or empty when unknown.
using ContentIdFetcher = std::function<std::string(size_t sourceIndex, const std::string& listedPath)>;

// The bytes of one source's file read straight from the source (ISourceProvider::ReadContent):
// (source index, the path that source listed, content) -> true with content filled, or false
// when the source serves only copies. Called from several threads at once.
using ContentReader = std::function<bool(size_t sourceIndex, const std::string& listedPath, std::string& content)>;

// Per source index: true for a source whose listed hash stands for its content (a
// snapshot's recorded SHA-256). Such an instance is never fetched: its listed hash is its
// digest, and without one it takes no part. Sources past the end count as false.
using RecordedHashSources = std::vector<bool>;

// Rows per pool task of the content check, at most; a task also ends once its rows hold
// kContentCheckBlockBytes, so that a few big files do not leave one thread hashing them
// while the others idle.
inline constexpr size_t kContentCheckBlockRows = 100;
inline constexpr int64_t kContentCheckBlockBytes = 4 << 20;

// Copies of at least this many bytes are hashed side by side, one thread each, when a row
// has more than one.
inline constexpr int64_t kParallelHashBytes = 8 << 20;

// Files listed smaller than this are read through a ContentReader when one is given; larger
// ones always come as copies, hashed without being held in memory.
inline constexpr int64_t kInMemoryCopyBytes = kParallelHashBytes;

// Where the check of one row reports the hashing of its copies (engine/hash_progress.h):
// the run's progress callback, or none, and the stage's percentage.
struct HashReporting {
  const ProgressCallback* progress = nullptr;
  int percent = 80;
};

// The content check of one row, in place. With at least two digests (fetched copies and
// recorded hashes) they are compared: on a difference the row becomes content-different
// ("Identical" becomes "Content differs (same size)"), and it is minor ("Minor differences
// (whitespace/line-endings only)") when every copy's normalised text equals the first
// one's and every recorded hash is the digest of one of the copies. The copies' digests go
// into the instances' hash. A copy that cannot be hashed makes the row "Content check
// failed" (content-different, not minor) and keeps that instance's hash.
// With readInstances given, it receives the indexes of the instances whose copies were
// hashed, in order. With contentId given, a row whose existing instances (two or more, none
// of a recorded-hash source) all have one blob id is the same without fetching any copy:
// not content-different, each instance digestDeferred with an empty hash. With readContent
// given, an instance listed smaller than kInMemoryCopyBytes is read through it first, and
// fetched as a copy only when it declines.
void CompareContent(ComparisonResult& row, const CopyFetcher& fetchCopy,
                    const RecordedHashSources& recordedHash = {}, const HashReporting& reporting = {},
                    std::vector<size_t>* readInstances = nullptr, const ContentIdFetcher& contentId = {},
                    const ContentReader& readContent = {});

// Gives every digestDeferred instance its SHA-256, one copy read per row (the instances of
// a row hold the same bytes); an instance whose copy cannot be had keeps an empty hash.
// The flags are cleared. For reports that show digests.
void FillDeferredDigests(std::vector<ComparisonResult>& rows, const CopyFetcher& fetchCopy);

// Per source index, for the sources marked in `wanted` (the others get none), the listed
// paths whose copies CompareContent fetches for these rows: every existing instance of a
// row that has at least two digests to compare and is not settled by contentId, except
// those of recorded-hash sources.
std::vector<std::vector<std::string>> CopiesToFetch(const std::vector<ComparisonResult>& rows,
                                                    const std::vector<bool>& wanted,
                                                    const RecordedHashSources& recordedHash = {},
                                                    const ContentIdFetcher& contentId = {});

// Called once for every row of a content check, after its check with the indexes of the
// instances whose copies were hashed (CompareContent), or with none for a row that a
// cancel left unchecked.
using CheckedRowHandler = std::function<void(ComparisonResult& row, const std::vector<size_t>& readInstances)>;

// Checks every row in blocks (kContentCheckBlockRows, kContentCheckBlockBytes) on the process-wide pool. Reports
// "Performing deep content comparison..." at 80 and "Deep comparison... done/total" at
// 80..95 after every 50th row, and the bytes hashed of a large file about once a second. A row whose check throws is marked "Content check failed"
// and logged; the other rows go on. A set cancel flag stops every task before its next
// row. With onChecked given it is called for every row on the row's pool thread; what it
// throws is thrown once every task has ended. Returns when every task has ended.
// contentId and readContent, when given, serve as in CompareContent.
void RunContentCheck(std::vector<ComparisonResult>& rows, const CopyFetcher& fetchCopy,
                     const ProgressCallback& progress, const std::atomic<char>* cancel,
                     const RecordedHashSources& recordedHash = {}, const CheckedRowHandler& onChecked = {},
                     const ContentIdFetcher& contentId = {}, const ContentReader& readContent = {});

}  // namespace Tarnwell
