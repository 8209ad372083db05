#pragma once
#include <string>
#include <utility>
#include <vector>

#include "records/source_provider.h"

namespace Tarnwell {

// The ISourceProvider of a provider class that lists without filter rules: Provider has
// ListFiles(location, progress) or ListFiles(location, progress, options) (a walk that takes
// the run's cancel flag), GetFilePath(location, relativePath) and the text kName that
// GetName answers, and may have ListingFailure(location). Content can be compared.
template <class Provider>
class ProviderAdapter : public ISourceProvider {
 public:
  template <class... Arguments>
  explicit ProviderAdapter(Arguments&&... arguments) : provider_(std::forward<Arguments>(arguments)...) {}

  std::vector<FileInfo> ListFiles(const SourceLocation& source, const ScanOptions& options,
                                  ProgressCallback progress) override {
    if constexpr (requires { provider_.ListFiles(source, std::move(progress), options); })
      return provider_.ListFiles(source, std::move(progress), options);
    else
      return provider_.ListFiles(source, std::move(progress));
  }
  std::string GetFilePath(const SourceLocation& source, const std::string& relativePath) override {
    return provider_.GetFilePath(source, relativePath);
  }
  std::string ListingFailure(const SourceLocation& source) override {
    if constexpr (requires { provider_.ListingFailure(source); })
      return provider_.ListingFailure(source);
    else
      return {};
  }
  bool CanCompareContent() override { return true; }
  std::string GetName() override { return Provider::kName; }

 private:
  Provider provider_;
};

}  // namespace Tarnwell
