#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "cli/admin_policy.h"
#include "support/test_support.h"

namespace Tarnwell::TestKit {

// An administrator policy read from text, in a file of this user that only this user may write.
inline AdminPolicy PolicyFrom(const ScopedTempDir& dir, const std::string& text) {
  const std::string path = dir / "policy.ini";
  WriteFile(path, text);
  ::chmod(path.c_str(), 0644);
  return AdminPolicy(path, ::geteuid());
}

}  // namespace Tarnwell::TestKit
