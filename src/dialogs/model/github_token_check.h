#pragma once
#include <optional>
#include <string>

#include "dialogs/model/connection_test_status.h"

namespace Tarnwell {

// What the GitHub token dialog checks of a token and shows in its status label.

// At least 20 characters and GitHub's classic ("ghp_") or fine-grained ("github_pat_") prefix,
// or exactly 40 hexadecimal digits in either case. Nothing is trimmed.
bool IsValidTokenFormat(const std::string& token);

struct TokenStatus {
  std::string text;
  RgbColour colour;
};

// Why Test Connection sends nothing: "Please enter a token" or "Invalid token format"; empty
// when the token may be tried.
std::optional<TokenStatus> TokenFormatProblem(const std::string& token);

// Tries the token against the API of the setting "GitHub/ApiUrl" (GET /user), and when it is
// accepted reads its rate limit: "[OK] Connected! Rate limit: <remaining>/<limit> requests
// remaining" (0/0 when that query fails), else "[X] Authentication failed - invalid token".
// Blocks until the requests end; stores nothing.
TokenStatus TestGitHubToken(const std::string& token);

}  // namespace Tarnwell
