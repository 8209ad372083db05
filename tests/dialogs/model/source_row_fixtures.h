#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "cli/admin_policy.h"
#include "dialogs/model/source_row_model.h"
#include "support/test_support.h"

namespace Tarnwell::TestKit {

// A row of kind showing text, with the branch choice's selection.
inline SourceRowModel Row(SourceKind kind, std::string text, std::optional<std::string> branch = std::nullopt) {
  SourceRowModel row;
  row.kind = kind;
  row.pathText = std::move(text);
  row.branch = std::move(branch);
  return row;
}

// An administrator policy read from text, in a file of this user that only this user may write.
inline AdminPolicy PolicyFrom(const ScopedTempDir& dir, const std::string& text) {
  const std::string path = dir / "policy.ini";
  WriteFile(path, text);
  ::chmod(path.c_str(), 0644);
  return AdminPolicy(path, ::geteuid());
}

}  // namespace Tarnwell::TestKit
