/*
 * Finds where bug reports go and sends them there. The endpoint and the support address come from
 * the settings store. The token is kept as a blob made by UserSecretStore::Protect in a private
 * file of the roaming application data, and it is read back through Unprotect. SubmitReport builds
 * the issue document and hands it to PostIssue, which refuses an empty or unacceptable endpoint
 * before any request is made, then posts with the token and treats only status 201 as success.
 * Every failure path logs and returns false instead of throwing.
 */
#include "tools/model/bug_report_submission.h"

#include <ctime>
#include <exception>
#include <optional>

#include "core/http_client.h"
#include "core/logger.h"
#include "platform/ascii_text.h"
#include "platform/atomic_file.h"
#include "platform/desktop/user_secret_store.h"
#include "platform/file_mode.h"
#include "platform/settings_store.h"
#include "platform/user_folders.h"

namespace Tarnwell {
namespace {

// A function-local static, built once on first use and shared by loading and saving, so both go
// through the same store.
const UserSecretStore& TokenStore() {
  static const UserSecretStore store("bug_report_token");
  return store;
}

std::string TokenFilePath() { return RoamingAppDataFolder() + "/.bug_report_token"; }

// A missing or unreadable file and a blob that cannot be unprotected both give an empty token, and
// the caller cannot tell these cases apart.
std::string LoadBugReportToken() {
  std::string blob;
  if (!ReadOwnedFileBytes(TokenFilePath(), blob)) return std::string();
  return TokenStore().Unprotect(blob).value_or(std::string());
}

// Accepts the bare host, or the host followed by ':' and one or more digits: "localhost:8080"
// passes, while "localhost:" and "localhost.example" do not.
bool IsLoopbackAuthority(std::string_view authority) {
  for (std::string_view host : {std::string_view("127.0.0.1"), std::string_view("localhost")}) {
    if (authority.substr(0, host.size()) != host) continue;
    const std::string_view rest = authority.substr(host.size());
    if (rest.empty()) return true;
    if (rest.front() != ':' || rest.size() == 1) continue;
    bool digits = true;
    // Once a byte that is not a digit appears, digits stays false for the rest of the port.
    for (char c : rest.substr(1)) digits = digits && IsAsciiDigit(c);
    if (digits) return true;
  }
  return false;
}

void LogRefusal(int status, const std::string& error) {
  // Status 0 marks the refusals made here before any request was sent.
  Logger::Instance().Error("GitHub API returned error code: " + std::to_string(status) + " - " + error);
}

}  // namespace

BugReportDestination ConfiguredBugReportDestination() {
  // The token is read from disk again on every call.
  return {SettingsStore::Instance().Get("BugReport/Endpoint").value_or(std::string()), LoadBugReportToken()};
}

std::string BugReportSupportEmail() {
  return SettingsStore::Instance().Get("BugReport/SupportEmail").value_or(std::string());
}

bool SaveBugReportToken(const std::string& token) {
  // The folder is made first because the file is written inside it; a failed Protect leaves blob
  // empty and nothing is written.
  if (!EnsurePrivateFolder(RoamingAppDataFolder())) return false;
  const std::optional<std::string> blob = TokenStore().Protect(token);
  return blob && WritePrivateFileAtomically(TokenFilePath(), *blob);
}

bool IsAcceptableReportEndpoint(const std::string& endpoint) {
  if (StartsWithIgnoringAsciiCase(endpoint, "https://")) return endpoint.size() > 8;
  if (!StartsWithIgnoringAsciiCase(endpoint, "http://")) return false;
  const std::string_view rest = std::string_view(endpoint).substr(7);
  return IsLoopbackAuthority(rest.substr(0, rest.find_first_of("/?#")));
}

bool PostIssue(const BugReportDestination& destination, const std::string& document) {
  try {
    // Both checks come before the client is built, so the token is never handed to a client for a
    // refused endpoint.
    if (destination.endpoint.empty()) {
      LogRefusal(0, "no report endpoint is set (BugReport/Endpoint)");
      return false;
    }
    if (!IsAcceptableReportEndpoint(destination.endpoint)) {
      LogRefusal(0, "the report endpoint must be an https address");
      return false;
    }
    HttpClient client;
    client.SetToken(destination.token);
    client.SetUserAgent("Tarnwell/1.0");
    client.SetHeader("Accept", "application/vnd.github.v3+json");
    const HttpResponse response = client.PostJson(destination.endpoint, document);
    // Only 201 counts as success; any other status, 200 included, is logged as a refusal.
    if (response.statusCode == 201) return true;
    LogRefusal(response.statusCode, response.error);
    return false;
  } catch (const std::exception& e) {
    Logger::Instance().Error(std::string("GitHub API exception: ") + e.what());
    return false;
  }
}

bool SubmitReport(const BugReportDestination& destination, const BugReportFields& fields,
                  const std::string& machineId) {
  try {
    // Stamped with the current time in UTC at the moment of submission.
    const std::string document =
        BuildIssueDocument(fields, machineId, BuildSystemInfo(), UtcStamp(std::time(nullptr)));
    // PostIssue has already logged its own reason, so a failure leaves two log lines.
    if (PostIssue(destination, document)) return true;
    Logger::Instance().Error("Failed to submit to GitHub API");
    return false;
  } catch (const std::exception& e) {
    Logger::Instance().Error(std::string("Bug report submission exception: ") + e.what());
    return false;
  }
}

}  // namespace Tarnwell
