#pragma once
#include <string>

namespace Tarnwell {

// The process-wide GitHub token that GitHub sources without a token of their own use.
// Empty at start; read and written under its own lock.

// Replaces the default token (an empty text clears it).
void SetDefaultGitHubToken(const std::string& token);

// A copy of the default token.
std::string DefaultGitHubToken();

}  // namespace Tarnwell
