#pragma once
#include <string>
#include <string_view>

namespace Tarnwell {

// The user guide that ships beside the program: in folder, the first regular file of
// "docs/USER_GUIDE.md", "USER_GUIDE.md" and "README.md"; empty when there is none (or folder
// is empty).
std::string FindDocumentationFile(const std::string& folder);

inline constexpr std::string_view kDocumentationTitle = "Tarnwell Documentation";
inline constexpr std::string_view kDocumentationNotFoundCaption = "Documentation Not Found";
inline constexpr std::string_view kDocumentationNotFoundMessage =
    "Documentation files not found. Please ensure docs/USER_GUIDE.md or README.md exists.";

}  // namespace Tarnwell
