#pragma once
#include <string>

namespace Tarnwell {

// URLs as source rows keep and hand them out: a password never stays in one.

// text without a "user:password@" part (with a non-empty password) after its scheme; that
// user and password (percent-decoded) go to user and password. Any other text comes back
// unchanged with both emptied: a user name alone is no secret and stays in the URL (svn+ssh
// logs in with it).
std::string SplitUrlPassword(const std::string& text, std::string& user, std::string& password);

// SplitUrlPassword for a source with credential fields: the URL's user and password become
// userName and password when userName is still empty; the fields set before win otherwise.
std::string MoveUrlPasswordInto(const std::string& text, std::string& userName, std::string& password);

}  // namespace Tarnwell
