#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "records/file_info.h"
#include "records/filter_rule.h"
#include "records/source_location.h"

namespace Tarnwell {

// Progress of a long operation: a message and a percentage 0..100, or -1 for none.
// May be empty; callers test it before calling.
using ProgressCallback = std::function<void(const std::string& message, int percent)>;

// Reports through progress when it is set.
inline void Report(const ProgressCallback& progress, const std::string& message, int percent) {
  if (progress) progress(message, percent);
}

// The interface every kind of source is read through.
class ISourceProvider {
 public:
  virtual ~ISourceProvider() = default;

  // The files (never folders) of the source, filtered where the provider filters.
  // An unreachable source yields an empty list, its error reported through progress at 0.
  virtual std::vector<FileInfo> ListFiles(const SourceLocation& source, const ScanOptions& options,
                                          ProgressCallback progress) = 0;

  // Why the last ListFiles of source yielded nothing because the source could not be listed
  // at all (connection refused, login denied, not found, timed out); empty when it was listed
  // or when the provider cannot tell.
  virtual std::string ListingFailure(const SourceLocation&) { return {}; }

  // A local file holding the content of relativePath (as this provider listed it), or
  // empty when it cannot be materialised. Must allow concurrent calls.
  virtual std::string GetFilePath(const SourceLocation& source, const std::string& relativePath) = 0;

  // The Git blob id (40 lower-case hexadecimal digits) of the listed file's content when
  // the provider knows it without reading the content, else empty. Two files with the same
  // id hold the same bytes. Safe to call from several threads at once.
  virtual std::string ContentId(const SourceLocation& /*source*/, const std::string& /*listedPath*/) { return {}; }

  // Reads the listed file's bytes into content straight from where the provider keeps them,
  // when that is cheaper than making a local copy; false when it does not, and GetFilePath
  // serves. Safe to call from several threads at once.
  virtual bool ReadContent(const SourceLocation& /*source*/, const std::string& /*listedPath*/,
                           std::string& /*content*/) {
    return false;
  }

  // True when PrepareCopies does something, so that a content check hands it the paths.
  virtual bool PreparesCopies() { return false; }

  // Called before a content check asks GetFilePath for these listed paths (from several
  // threads): a provider that fetches many copies faster together may fetch them now, until
  // a set cancel flag stops it. Safe to call from several threads at once.
  virtual void PrepareCopies(const SourceLocation& /*source*/, const std::vector<std::string>& /*listedPaths*/,
                             const std::atomic<char>* /*cancel*/) {}

  // True when GetFilePath delivers content for byte comparison.
  virtual bool CanCompareContent() = 0;

  // A fixed name per provider class.
  virtual std::string GetName() = 0;
};

}  // namespace Tarnwell
