#include "core/json_value.h"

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

}  // namespace Tarnwell
