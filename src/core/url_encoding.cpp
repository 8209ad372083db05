/*
 * Percent-encodes every byte outside letters, digits and "-._~", decodes such escapes back, and
 * splits the user name and password off a URL's authority.
 */
#include "core/url_encoding.h"

#include "platform/hex.h"

namespace Tarnwell {
namespace {

bool IsUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

std::string Encode(std::string_view text, bool keepSlash) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (IsUnreserved(c) || (keepSlash && c == '/')) {
      out += c;
      continue;
    }
    // Each byte is encoded on its own, so a space becomes "%20" and a multi-byte UTF-8 letter
    // becomes several escapes.
    auto byte = static_cast<unsigned char>(c);
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  }
  return out;
}

}  // namespace

std::string PercentEncode(std::string_view text) { return Encode(text, false); }

std::string PercentEncodePath(std::string_view path) { return Encode(path, true); }

std::string PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // An escape is decoded only when two valid hex digits follow it; "%zz" and a trailing "%4"
    // stay as written, and '+' stays '+'.
    if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 && HexDigitValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string RemoveUrlUserInfo(const std::string& url, std::string* user, std::string* password) {
  std::string ignoredUser, ignoredPassword;
  if (!user) user = &ignoredUser;
  if (!password) password = &ignoredPassword;
  user->clear();
  password->clear();
  size_t separator = url.find("://");
  // The authority starts after "://", or at 0 when there is none, and ends at the first '/', '?'
  // or '#'.
  size_t authority = separator == std::string::npos ? 0 : separator + 3;
  size_t authorityEnd = url.find_first_of("/?#", authority);
  if (authorityEnd == std::string::npos) authorityEnd = url.size();
  if (authorityEnd == authority) return url;
  size_t at = url.rfind('@', authorityEnd - 1);
  if (at == std::string::npos || at < authority) return url;
  std::string userInfo = url.substr(authority, at - authority);
  size_t colon = userInfo.find(':');
  *user = PercentDecode(userInfo.substr(0, colon));
  if (colon != std::string::npos) *password = PercentDecode(userInfo.substr(colon + 1));
  return url.substr(0, authority) + url.substr(at + 1);
}

}  // namespace Tarnwell
