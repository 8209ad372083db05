#pragma once
#include <memory>

#include "records/source_provider.h"

namespace Tarnwell {

// Turns a source description into the provider that reads that kind of source.
class SourceProviderFactory {
 public:
  // A new provider chosen by location.type, never null; the caller owns it. Unknown types
  // get a LocalFileProvider, which lists nothing for them. The provider keeps no
  // reference to location. A provider's constructor may throw (a snapshot file with a
  // malformed number); the exception leaves Create.
  static std::unique_ptr<ISourceProvider> Create(const SourceLocation& location);
};

}  // namespace Tarnwell
