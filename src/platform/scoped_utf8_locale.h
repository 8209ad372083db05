#pragma once
#include <locale.h>

namespace Tarnwell {

// Switches the calling thread's character-type locale to UTF-8 for the object's lifetime, so
// libraries that convert names through the C locale (libarchive) keep non-ASCII names
// intact even when the process runs in the "C" locale. Other threads are not affected.
class ScopedUtf8Locale {
 public:
  ScopedUtf8Locale();
  ~ScopedUtf8Locale();
  ScopedUtf8Locale(const ScopedUtf8Locale&) = delete;
  ScopedUtf8Locale& operator=(const ScopedUtf8Locale&) = delete;

 private:
  locale_t previous_ = nullptr;  // null when no UTF-8 locale could be made
};

}  // namespace Tarnwell
