#include "platform/scoped_utf8_locale.h"

namespace Tarnwell {
namespace {

// One UTF-8 character-type locale for the whole process; never freed, since threads may
// still use it while the process exits.
locale_t Utf8Locale() {
  static locale_t locale = [] {
    locale_t made = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return made ? made : ::newlocale(LC_CTYPE_MASK, "en_US.UTF-8", static_cast<locale_t>(0));
  }();
  return locale;
}

}  // namespace

ScopedUtf8Locale::ScopedUtf8Locale() {
  if (locale_t utf8 = Utf8Locale()) previous_ = ::uselocale(utf8);
}

ScopedUtf8Locale::~ScopedUtf8Locale() {
  if (previous_) ::uselocale(previous_);
}

}  // namespace Tarnwell
