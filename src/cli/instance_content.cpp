#include "cli/instance_content.h"

#include <exception>
#include <memory>

#include "cli/command_helpers.h"
#include "core/logger.h"
#include "sources/source_provider_factory.h"

namespace Tarnwell {

bool ReadInstanceContent(const SourceLocation& source, const FileInstance& instance, std::string& content) {
  if (!instance.exists || instance.listedPath.empty()) return false;
  try {
    std::unique_ptr<ISourceProvider> provider = SourceProviderFactory::Create(source);
    // The provider may own the fetched copy (a temp folder), so read it before letting go.
    std::string path = provider->GetFilePath(source, instance.listedPath);
    return !path.empty() && ReadFileToString(path, content);
  } catch (const std::exception& e) {
    Logger::Instance().Warning(std::string("ReadInstanceContent: ") + e.what());
    return false;
  }
}

}  // namespace Tarnwell
