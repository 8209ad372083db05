#pragma once
#include <string>

namespace Tarnwell {

// Whether a GitHub row's text names a GitHub repository: the scheme "https://" (any letter
// case) or none, then the host exactly "github.com" (any letter case; no user, no port), and
// ParseGitHubUrl turns it into a GITHUB_REPO source. ParseGitHubUrl alone takes the first
// "github.com/<owner>/<repo>" anywhere in a text, so this is what a row must pass before it
// runs or receives the panel's token.
bool IsAcceptedGitHubRowUrl(const std::string& text);

}  // namespace Tarnwell
