#pragma once
#include <memory>
#include <string>
#include <vector>

#include "records/comparison_result.h"
#include "records/source_location.h"
#include "records/source_provider.h"

namespace Tarnwell {

// Local copies of result rows' files, fetched through one provider per source (any kind)
// by the path that source's provider listed (never the row's path, which alignment may
// have stripped). The providers, and the copies some of them own, live as long as this
// object. Not for concurrent use.
class SourceCopies {
 public:
  explicit SourceCopies(std::vector<SourceLocation> sources);
  ~SourceCopies();
  SourceCopies(const SourceCopies&) = delete;
  SourceCopies& operator=(const SourceCopies&) = delete;

  // The local file holding the instance's copy in source `index`; empty when the instance
  // does not exist or its copy cannot be had (a provider that throws is logged).
  std::string LocalPath(size_t index, const FileInstance& instance);

 private:
  std::vector<SourceLocation> sources_;
  std::vector<std::unique_ptr<ISourceProvider>> providers_;  // made on first use
};

// FillDeferredDigests (engine/content_check.h) with the copies of the rows' sources.
void FillDeferredDigests(std::vector<ComparisonResult>& rows, const std::vector<SourceLocation>& sources);

}  // namespace Tarnwell
