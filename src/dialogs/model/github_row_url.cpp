#include "dialogs/model/github_row_url.h"

#include "platform/ascii_text.h"
#include "sources/github_url.h"

namespace Tarnwell {

bool IsAcceptedGitHubRowUrl(const std::string& text) {
  constexpr std::string_view kScheme = "https://";
  size_t hostStart = StartsWithIgnoringAsciiCase(text, kScheme) ? kScheme.size() : 0;
  size_t hostEnd = text.find_first_of("/?#", hostStart);
  if (hostEnd == std::string::npos) hostEnd = text.size();
  if (AsciiLower(text.substr(hostStart, hostEnd - hostStart)) != "github.com") return false;
  return ParseGitHubUrl(text).type == GITHUB_REPO;
}

}  // namespace Tarnwell
