#pragma once
#include <string>

#include "tools/model/bug_report.h"

namespace Tarnwell {

// Where reports go: the issue-creation URL of the tracker (setting "BugReport/Endpoint") and the
// token that files them (the per-user secret store). Neither has a default.
struct BugReportDestination {
  std::string endpoint;
  std::string token;
};

// The destination configured for this user.
BugReportDestination ConfiguredBugReportDestination();

// The address reports are mailed to by hand (setting "BugReport/SupportEmail"; empty when unset).
std::string BugReportSupportEmail();

// Keeps token for this user in the secret store, its blob in a private file of the user's
// application data; false when it could not be kept.
bool SaveBugReportToken(const std::string& token);

// Whether the token may be sent to endpoint: over https, or plain http to this computer alone
// (127.0.0.1 or localhost, with or without a port).
bool IsAcceptableReportEndpoint(const std::string& endpoint);

// Posts the issue document to destination.endpoint with the token; true only on status 201.
// A refusal or failure is logged as "GitHub API returned error code: <status> - <error>" (status
// 0 when no response came), an exception as "GitHub API exception: <what>".
bool PostIssue(const BugReportDestination& destination, const std::string& document);

// Builds the issue document of fields and posts it; logs "Failed to submit to GitHub API" when
// it was not accepted and "Bug report submission exception: <what>" when building it threw.
bool SubmitReport(const BugReportDestination& destination, const BugReportFields& fields,
                  const std::string& machineId);

}  // namespace Tarnwell
