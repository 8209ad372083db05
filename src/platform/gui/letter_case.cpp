/*
 * Lowers each code point on its own through GLib's Unicode case tables.
 */
#include "platform/gui/letter_case.h"

#include <glib.h>

namespace Tarnwell {

std::u32string LowerCaseText(std::u32string text) {
  for (char32_t& c : text) c = static_cast<char32_t>(g_unichar_tolower(static_cast<gunichar>(c)));
  return text;
}

}  // namespace Tarnwell
