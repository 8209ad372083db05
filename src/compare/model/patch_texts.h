#pragma once
#include <string>

namespace Tarnwell {

// Texts that the patch generator and the patch viewer share.
inline constexpr char kOpenPatchCaption[] = "Open Patch";
inline constexpr char kApplyCaption[] = "Apply Patch";
inline constexpr char kApplyErrorsCaption[] = "Apply Patch - Errors";

// "Cannot open patch file:\n" + path.
inline std::string CannotOpenPatchMessage(const std::string& path) { return "Cannot open patch file:\n" + path; }

}  // namespace Tarnwell
