/*
 * Resolves local copies of result rows' files through one provider per source, each created on
 * first request in LocalPath and kept for the life of the SourceCopies object. The free
 * FillDeferredDigests hands LocalPath to the engine's overload as its path source.
 */
#include "cli/source_copies.h"

#include <exception>

#include "core/logger.h"
#include "engine/content_check.h"
#include "sources/source_provider_factory.h"

namespace Tarnwell {

SourceCopies::SourceCopies(std::vector<SourceLocation> sources)
    : sources_(std::move(sources)), providers_(sources_.size()) {}

SourceCopies::~SourceCopies() = default;

std::string SourceCopies::LocalPath(size_t index, const FileInstance& instance) {
  if (index >= sources_.size() || !instance.exists || instance.listedPath.empty()) return {};
  try {
    std::unique_ptr<ISourceProvider>& provider = providers_[index];
    // The provider is made on the first request for its source and reused by every later request
    // for it.
    if (!provider) provider = SourceProviderFactory::Create(sources_[index]);
    return provider->GetFilePath(sources_[index], instance.listedPath);
  } catch (const std::exception& e) {
    Logger::Instance().Warning(std::string("SourceCopies: ") + e.what());
    return {};
  }
}

void FillDeferredDigests(std::vector<ComparisonResult>& rows, const std::vector<SourceLocation>& sources) {
  // The copies object, and whatever its providers hold, lives until the engine's fill returns, so
  // each path the callback hands out stays valid while the fill uses it.
  SourceCopies copies(sources);
  FillDeferredDigests(rows, [&copies](size_t index, const std::string& listedPath) {
    FileInstance instance;
    // Marked existing so that LocalPath asks the provider instead of returning empty at once.
    instance.exists = true;
    instance.listedPath = listedPath;
    return copies.LocalPath(index, instance);
  });
}

}  // namespace Tarnwell
