#pragma once
#include <cstddef>

#include "platform/settings_store.h"

namespace Tarnwell {

// A byte or cell cap read from the settings: the value when it is a whole number above 0,
// else fallback.
inline size_t PositiveSizeSetting(const char* key, size_t fallback) {
  return static_cast<size_t>(SettingsStore::Instance().GetPositiveInt(key, static_cast<long long>(fallback)));
}

}  // namespace Tarnwell
