#pragma once
#include <string>

#include "core/http_client.h"

namespace Tarnwell {

// The reason a listing request failed, in the words the run's failure message shows:
// "certificate not trusted" ("the certificate is not the one trusted for this host" when the
// trust file holds another for it), "could not connect" (no answer), "login refused (HTTP 401)" (or
// 403), missing + " (HTTP 404)" (missing names what is not there: "share not found"), else
// "server answered HTTP " + status. Empty for a successful answer.
std::string HttpListingFailure(const HttpResponse& response, const std::string& missing);

// The reason in svn's error output ("svn: E170001: ..."): "certificate not trusted", "login
// refused", "repository not found", "folder not found", "could not connect", else svn's first
// error line without its "svn: " and code; "svn failed" for no output.
std::string SvnListingFailure(const std::string& errorOutput);

}  // namespace Tarnwell
