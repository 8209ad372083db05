#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Tarnwell {

enum class JsonKind : int32_t { Null = 0, Bool = 1, Number = 2, String = 3, Array = 4, Object = 5 };

// One JSON value with all its fields public; only those of its kind carry anything, the
// others stay empty, 0 or false. A value owns its tree: copies are deep. The reader
// (core/json_reader.h) fills it; an empty array or object reads as Null, so readers test
// the kind and treat Null like an empty container.
struct JsonValue {
  JsonKind kind = JsonKind::Null;
  std::string stringValue;
  double numberValue = 0.0;
  bool boolValue = false;
  std::vector<JsonValue> items;               // Array elements, in document order
  std::map<std::string, JsonValue> members;   // Object members, by key

  // A Bool value.
  static JsonValue FromBool(bool value);

  // The member with that key; one shared Null (never destroyed before exit) when there is
  // none or this is not an Object, so lookups chain without checks.
  const JsonValue& Get(const std::string& key) const;

  // Whether members holds the key.
  bool Has(const std::string& key) const { return members.count(key) != 0; }

  // A copy of stringValue (empty for other kinds).
  std::string AsString() const { return stringValue; }

  // A Number's whole part when it lies within int64_t, else (and for other kinds) 0.
  int64_t AsInt64() const;

  // A Number's whole part held to the int32_t range (NaN: 0); 0 for other kinds.
  int32_t AsClampedInt32() const;
};

}  // namespace Tarnwell
