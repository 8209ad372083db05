#include "cli/instance_content.h"

#include "cli/command_helpers.h"
#include "cli/source_copies.h"

namespace Tarnwell {

bool ReadInstanceContent(const SourceLocation& source, const FileInstance& instance, std::string& content) {
  // The provider may own the fetched copy (a temp folder), so it is read before the
  // provider goes.
  SourceCopies copies({source});
  const std::string path = copies.LocalPath(0, instance);
  return !path.empty() && ReadFileToString(path, content);
}

}  // namespace Tarnwell
