#include "sources/source_provider_factory.h"

#include "sources/local_file_provider.h"

namespace Tarnwell {

std::unique_ptr<ISourceProvider> SourceProviderFactory::Create(const SourceLocation& location) {
  switch (location.type) {
    case LOCAL_PATH:
    default:
      return std::make_unique<LocalFileProvider>();
  }
}

}  // namespace Tarnwell
