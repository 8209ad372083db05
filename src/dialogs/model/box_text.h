#pragma once
#include <string>

namespace Tarnwell {

// A message box a dialog or button shows: its text, caption and icon (always with an OK
// button only).
enum class BoxIcon { Information, Warning, Error };
struct BoxText {
  std::string message;
  std::string caption;
  BoxIcon icon = BoxIcon::Information;
};

}  // namespace Tarnwell
