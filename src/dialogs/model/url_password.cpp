/*
 * Removes a password-bearing user-info part from URLs and moves its user and password into
 * separate fields.
 */
#include "dialogs/model/url_password.h"

#include "core/url_encoding.h"

namespace Tarnwell {

std::string SplitUrlPassword(const std::string& text, std::string& user, std::string& password) {
  std::string stripped = RemoveUrlUserInfo(text, &user, &password);
  if (!password.empty()) return stripped;
  user.clear();
  return text;
}

std::string MoveUrlPasswordInto(const std::string& text, std::string& userName, std::string& password) {
  std::string urlUser, urlPassword;
  std::string stripped = SplitUrlPassword(text, urlUser, urlPassword);
  // A URL with a password but no user moves nothing, yet its stripped form is still returned.
  if (userName.empty() && !urlUser.empty()) {
    userName = urlUser;
    password = urlPassword;
  }
  return stripped;
}

}  // namespace Tarnwell
