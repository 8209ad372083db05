#pragma once
#include <string>

namespace Tarnwell {

inline constexpr const char* kGitHubDocsUrlSetting = "GitHub/DocsUrl";
inline constexpr const char* kDefaultGitHubDocsUrl = "https://docs.github.com";

// The documentation page on creating a personal access token, on the host of the setting
// "GitHub/DocsUrl" (scheme://host[:port], default GitHub's own).
std::string GitHubTokenHelpUrl();

}  // namespace Tarnwell
