#include "sources/listing_failure_text.h"

#include <array>
#include <utility>

namespace Tarnwell {
namespace {

// svn's error codes by what they mean to a user, the more telling first.
constexpr std::array<std::pair<const char*, const char*>, 11> kSvnErrors = {{
    {"E230001", "certificate not trusted"},  // server certificate verification failed
    {"E170001", "login refused"},            // authentication required / authorization failed
    {"E215004", "login refused"},            // no more credentials
    {"E210005", "repository not found"},     // svnserve: no repository found
    {"E170000", "repository not found"},     // the URL does not exist
    {"E180001", "repository not found"},     // file://: unable to open the repository
    {"E160013", "folder not found"},         // a path missing inside the repository
    {"W160013", "folder not found"},
    {"E200009", "folder not found"},  // some targets don't exist
    {"E000111", "could not connect"},  // connection refused
    {"E170013", "could not connect"},  // unable to connect to a repository
}};

std::string FirstSvnErrorLine(const std::string& errorOutput) {
  std::string line = errorOutput.substr(0, errorOutput.find('\n'));
  if (line.starts_with("svn: ")) line.erase(0, 5);
  // "E123456: text" -> "text"
  size_t colon = line.find(": ");
  if (colon == 7 && (line[0] == 'E' || line[0] == 'W')) line.erase(0, colon + 2);
  return line;
}

}  // namespace

std::string HttpListingFailure(const HttpResponse& response, const std::string& missing) {
  if (response.trustedCertificateChanged) return "the certificate is not the one trusted for this host";
  if (response.certificateRefused) return "certificate not trusted";
  const int32_t status = response.statusCode;
  if (status == 0) return response.error.starts_with("Failed to receive response") ? response.error : "could not connect";
  if (status >= 200 && status <= 299) return {};
  if (status == 401 || status == 403) return "login refused (HTTP " + std::to_string(status) + ")";
  if (status == 404) return missing + " (HTTP 404)";
  return "server answered HTTP " + std::to_string(status);
}

std::string SvnListingFailure(const std::string& errorOutput) {
  for (const auto& [code, reason] : kSvnErrors) {
    if (errorOutput.find(code) != std::string::npos) return reason;
  }
  std::string line = FirstSvnErrorLine(errorOutput);
  return line.empty() ? "svn failed" : line;
}

}  // namespace Tarnwell
