/*
 * Builds Bool values and reads members and numbers out of a JsonValue. Get returns one
 * function-local static Null for an absent key, so chained lookups stay valid references.
 */
#include "core/json_value.h"

#include <cmath>
#include <limits>

namespace Tarnwell {

JsonValue JsonValue::FromBool(bool value) {
  JsonValue result;
  result.kind = JsonKind::Bool;
  result.boolValue = value;
  return result;
}

const JsonValue& JsonValue::Get(const std::string& key) const {
  static const JsonValue sharedNull;
  auto found = members.find(key);
  return found == members.end() ? sharedNull : found->second;
}

int64_t JsonValue::AsInt64() const {
  // 2^63 is the first double beyond int64_t; -2^63 is its lowest value.
  if (kind != JsonKind::Number || !std::isfinite(numberValue) || numberValue >= 9223372036854775808.0 ||
      numberValue < -9223372036854775808.0)
    return 0;
  // The cast truncates toward zero: -2.7 gives -2.
  return static_cast<int64_t>(numberValue);
}

int32_t JsonValue::AsClampedInt32() const {
  // NaN is handled first because every comparison with it is false, so it would fall through to
  // the cast.
  if (kind != JsonKind::Number || std::isnan(numberValue)) return 0;
  // Anything at or above 2147483647, +infinity included, clamps to the maximum; -infinity clamps
  // to the minimum below.
  if (numberValue >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (numberValue <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(numberValue);
}

}  // namespace Tarnwell
