// The reasons a listing failed, in the words of the run's failure message.
#include <gtest/gtest.h>

#include "sources/listing_failure_text.h"

namespace Tarnwell {
namespace {

// Sets the status, the error text and the two certificate flags; every other field keeps its
// default.
HttpResponse Answer(int32_t status, const std::string& error = "", bool certificate = false, bool changed = false) {
  HttpResponse response;
  response.statusCode = status;
  response.error = error;
  response.certificateRefused = certificate;
  response.trustedCertificateChanged = changed;
  return response;
}

// With status 0, meaning no answer, a refused certificate wins over the error text, and a changed
// trusted certificate gets its own wording. Otherwise a send failure reads 'could not connect' and
// other errors pass through unchanged. 401 and 403 are login refusals, 404 uses the caller's
// not-found phrase with the code, other codes are named, and the WebDAV success 207 gives empty
// text.
TEST(ListingFailureText, HttpAnswersInAUsersWords) {
  struct Case {
    HttpResponse response;
    std::string reason;
  } cases[] = {
      {Answer(0, "Failed to send request", true), "certificate not trusted"},
      {Answer(0, "Failed to send request", true, true), "the certificate is not the one trusted for this host"},
      {Answer(0, "Failed to send request"), "could not connect"},
      {Answer(0, "Failed to receive response: no answer within 30 s from h"),
       "Failed to receive response: no answer within 30 s from h"},
      {Answer(401), "login refused (HTTP 401)"},
      {Answer(403), "login refused (HTTP 403)"},
      {Answer(404), "share not found (HTTP 404)"},
      {Answer(500), "server answered HTTP 500"},
      {Answer(207), ""},
  };
  // The second argument is the not-found phrase for the caller's kind of source; only the 404 case
  // uses it.
  for (const Case& c : cases) EXPECT_EQ(HttpListingFailure(c.response, "share not found"), c.reason) << c.reason;
}

// svn's stderr may hold several lines, and the same E170013 connect line leads to different
// reasons depending on the line after it: certificate, ra_local session, or connection refused.
// Unknown errors lose their 'svn: Ennnnnn: ' prefix and trailing newline, and empty output gives
// 'svn failed'.
TEST(ListingFailureText, SvnErrorsInAUsersWords) {
  struct Case {
    std::string errorOutput;
    std::string reason;
  } cases[] = {
      {"svn: E170013: Unable to connect to a repository at URL 'https://h/r'\n"
       "svn: E230001: Server SSL certificate verification failed: issuer is not trusted\n",
       "certificate not trusted"},
      {"svn: E170001: Authentication error from server: Username not found\n", "login refused"},
      {"svn: E215004: No more credentials or we tried too many times.\n", "login refused"},
      {"svn: E210005: No repository found in 'svn://127.0.0.1:3690/nope'\n", "repository not found"},
      {"svn: E170000: URL 'https://h/svn/nope' doesn't exist\n", "repository not found"},
      {"svn: E170013: Unable to connect to a repository at URL 'file:///nope'\n"
       "svn: E180001: Unable to open an ra_local session to URL\n",
       "repository not found"},
      {"svn: warning: W160013: URL 'svn://h/repo/trunk/x' non-existent in revision 2\n"
       "svn: E200009: Could not list all targets because some targets don't exist\n",
       "folder not found"},
      {"svn: E170013: Unable to connect to a repository at URL 'svn://127.0.0.1:1'\n"
       "svn: E000111: Can't connect to host '127.0.0.1': Connection refused\n",
       "could not connect"},
      {"svn: E999999: Something else went wrong\n", "Something else went wrong"},
      {"", "svn failed"},
  };
  for (const Case& c : cases) EXPECT_EQ(SvnListingFailure(c.errorOutput), c.reason) << c.errorOutput;
}

}  // namespace
}  // namespace Tarnwell
