#pragma once
#include <string>

#include "records/source_location.h"

namespace Tarnwell {

// Why a source cannot be read, tested before a comparison runs; empty when it can be, and
// for the kinds not tested here (remote services answer during the listing).
// - local folder: "Directory not found: <location>" when it is missing or not a folder,
//   "Cannot read folder: <location> (<reason>)" when it cannot be opened;
// - Git: "Error: cannot open Git repository <path>", "Error: cannot resolve ref <ref> in
//   <path>";
// - archive: "Error: cannot open archive <path> (<reason>)".
// Throws std::filesystem::filesystem_error when an archive's existence cannot be tested.
std::string SourceAccessError(const SourceLocation& source);

}  // namespace Tarnwell
