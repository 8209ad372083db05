// Sending a report to a tracker stand-in on 127.0.0.1: what arrives (headers, token, a body
// that parses), which answers count as success, the log lines of failures, and the endpoints a
// token may go to.
#include "tools/model/bug_report_submission.h"

#include <gtest/gtest.h>

#include "platform/settings_store.h"
#include "support/log_capture.h"
#include "support/private_user_folders.h"
#include "support/test_server.h"
#include "tools/model/bug_report_server.h"

namespace Tarnwell {
namespace {

// Registering the PrivateUserFolders environment in a namespace-scope constant makes the call
// happen during static initialisation, so it is in place before the first test runs.
const auto* const kUserFolders = ::testing::AddGlobalTestEnvironment(new TestKit::PrivateUserFolders);

using TestKit::BugReportServer;
using TestKit::LogCapture;

// The description mixes a tab, double quotes, a backslash, a newline and an ESC byte. If the body
// still parses as JSON and holds the text unchanged, each of these was escaped.
const BugReportFields kFields{"Ann", "a.b+c@ex.de", "Tab\there, \"quoted\" and \\ and\nlines \x1b end", true};

TEST(BugReportSubmission, PostsTheDocumentWithTokenAndHeaders) {
  BugReportServer server(201);
  ASSERT_TRUE(SaveBugReportToken("tok-123"));
  // The endpoint goes into the settings, so ConfiguredBugReportDestination below picks it up
  // together with the token saved just before.
  TestKit::ScopedSetting endpoint("BugReport/Endpoint", server.Endpoint());
  const BugReportDestination destination = ConfiguredBugReportDestination();
  EXPECT_EQ(destination.token, "tok-123");
  // The token lives in the secret store, never in the settings file.
  EXPECT_EQ(TestKit::ReadFile(SettingsStore::Instance().FilePath()).find("tok-123"), std::string::npos);

  ASSERT_TRUE(SubmitReport(destination, kFields, "m-id"));
  ASSERT_EQ(server.Requests(), 1u);
  // All expressions run in one python3 process over the last recorded request. The final one
  // checks that the decoded body contains the description exactly as typed; its Python escapes are
  // doubled for the C++ literal.
  EXPECT_EQ(server.Query({"r['path']", "r['headers']['authorization']", "r['headers']['user-agent']",
                          "r['headers']['accept']", "r['headers']['content-type']", "json.loads(r['body'])['title']",
                          "json.loads(r['body'])['labels']",
                          "'Tab\\there, \"quoted\" and \\\\ and\\nlines \\x1b end' in json.loads(r['body'])['body']"}),
            (std::vector<std::string>{"/repos/tarnwell/tarnwell/issues", "token tok-123", "Tarnwell/1.0",
                                      "application/vnd.github.v3+json", "application/json", "Bug Report from Ann",
                                      "['bug-report', 'user-submitted']", "True"}));
}

TEST(BugReportSubmission, OnlyCreatedCountsAsSuccess) {
  // 200 is refused like the error codes. Each status gets a fresh server, so Requests() counts
  // only that one POST.
  for (int status : {200, 401, 403, 404, 422}) {
    BugReportServer server(status);
    LogCapture log;
    EXPECT_FALSE(SubmitReport({server.Endpoint(), "t"}, kFields, "m")) << status;
    EXPECT_EQ(server.Requests(), 1u) << status;
    // Only the prefix up to " - " is fixed; the reason that follows depends on the reply.
    EXPECT_TRUE(log.HasLine("ERROR", "GitHub API returned error code: " + std::to_string(status) + " - ")) << log.Text();
    EXPECT_TRUE(log.HasLine("ERROR", "Failed to submit to GitHub API")) << log.Text();
  }
}

TEST(BugReportSubmission, NoServerOrNoEndpointFailsWithTheReason) {
  LogCapture log;
  // Nothing listens on this port, so the connection fails and the logged code is 0 with a reason
  // starting "Failed to".
  const std::string closed = "http://127.0.0.1:" + std::to_string(TestKit::UnusedLocalPort()) + "/issues";
  EXPECT_FALSE(SubmitReport({closed, "t"}, kFields, "m"));
  EXPECT_TRUE(log.HasLine("ERROR", "GitHub API returned error code: 0 - Failed to")) << log.Text();
  // An empty endpoint fails before any connection is tried, still with code 0 but with its own
  // reason.
  EXPECT_FALSE(SubmitReport({"", "t"}, kFields, "m"));
  EXPECT_TRUE(log.HasLine("ERROR", "GitHub API returned error code: 0 - no report endpoint is set")) << log.Text();
}

// The rejected cases cover a host hidden behind userinfo, a loopback address used as a name
// prefix, an empty port and a scheme other than http or https. The https scheme is accepted in any
// letter case.
TEST(BugReportSubmission, TokenGoesOnlyOverHttpsOrToThisComputer) {
  const struct {
    const char* endpoint;
    bool acceptable;
  } cases[] = {
      {"https://api.github.com/repos/o/r/issues", true},
      {"HTTPS://tracker.example/issues", true},
      {"http://127.0.0.1:8080/issues", true},
      {"http://localhost/issues", true},
      {"http://tracker.example/issues", false},
      {"http://127.0.0.1:80@tracker.example/issues", false},
      {"http://127.0.0.1.tracker.example/issues", false},
      {"http://localhost:/issues", false},
      {"ftp://127.0.0.1/issues", false},
      {"https://", false},
      {"tracker.example/issues", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsAcceptableReportEndpoint(c.endpoint), c.acceptable) << c.endpoint;

  BugReportServer server(201);
  LogCapture log;
  const std::string viaName = "http://127.0.0.1:80@127.0.0.2:" + server.Endpoint().substr(17);
  // PostIssue applies the endpoint rule itself. Zero recorded requests shows the token was never
  // sent.
  EXPECT_FALSE(PostIssue({viaName, "secret"}, "{}"));
  EXPECT_EQ(server.Requests(), 0u);
  EXPECT_TRUE(log.HasLine("ERROR", "the report endpoint must be an https address")) << log.Text();
}

}  // namespace
}  // namespace Tarnwell
