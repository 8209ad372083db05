#pragma once
#include <string>
#include <string_view>

namespace Tarnwell {

// Percent-encoding for the parts of URLs that callers build (HttpClient encodes only the
// bytes that may not stand in a URL at all). Unreserved bytes (A-Z a-z 0-9 - . _ ~) stay;
// every other byte becomes %XX with upper-case hex digits.

// One path segment or query value: '/' is encoded too.
std::string PercentEncode(std::string_view text);

// A path of '/'-separated segments: each segment encoded, the '/' kept.
std::string PercentEncodePath(std::string_view path);

// Each "%XX" (two hexadecimal digits, either case) turned into its byte; a '%' not followed
// by two hexadecimal digits stays as it is. '+' is not a blank here.
std::string PercentDecode(std::string_view text);

// url with a "user[:password]@" part after "scheme://" removed; that part, percent-decoded,
// goes to *user and *password (empty when there is none; either may be null). Nothing else is
// changed.
std::string RemoveUrlUserInfo(const std::string& url, std::string* user, std::string* password);

}  // namespace Tarnwell
