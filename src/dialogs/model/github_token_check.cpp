/*
 * Judges a GitHub token's form without any request, and for a real test tries it on a fresh
 * GitHubClient and reports its rate limit. TokenFormatProblem gives the status for an empty or
 * ill-formed token; TestGitHubToken makes the requests.
 */
#include "dialogs/model/github_token_check.h"

#include "platform/hex.h"
#include "sources/github_client.h"

namespace Tarnwell {
namespace {

bool IsHexToken(const std::string& token) {
  if (token.size() != 40) return false;
  for (char c : token)
    if (HexDigitValue(c) < 0) return false;
  return true;
}

}  // namespace

bool IsValidTokenFormat(const std::string& token) {
  // The 20-character minimum holds for every form: "ghp_" with 15 more characters (19 in all)
  // fails, while 40 hex digits pass both checks.
  if (token.size() < 20) return false;
  return token.starts_with("ghp_") || token.starts_with("github_pat_") || IsHexToken(token);
}

std::optional<TokenStatus> TokenFormatProblem(const std::string& token) {
  if (token.empty()) return TokenStatus{"Please enter a token", kTestFailedColour};
  if (!IsValidTokenFormat(token)) return TokenStatus{"Invalid token format", kTestFailedColour};
  return std::nullopt;
}

TokenStatus TestGitHubToken(const std::string& token) {
  GitHubClient client;
  if (!client.TestToken(token)) return {"[X] Authentication failed - invalid token", kTestFailedColour};
  // The rate limit is read only after TestToken accepts the token, and the token is set on the
  // client first.
  client.SetToken(token);
  const RateLimitInfo rate = client.GetRateLimit();
  return {"[OK] Connected! Rate limit: " + std::to_string(rate.remaining) + "/" + std::to_string(rate.limit) +
              " requests remaining",
          kTestPassedColour};
}

}  // namespace Tarnwell
