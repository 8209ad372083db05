#pragma once
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>

namespace Tarnwell {

// Administrator policy switches: named values, read once from an INI file ("key=value";
// keys under a "[group]" line are "group/key"), that can forbid features. Keys are
// matched without regard to ASCII case. Only read after construction, so any thread may ask.
class AdminPolicy {
 public:
  static constexpr const char* kDefaultPath = "/etc/tarnwell/policy.ini";

  // The store read from kDefaultPath, made on first use.
  static AdminPolicy& Instance();

  // Reads path. A missing file gives an empty store silently. A file that is not a regular
  // file owned by owner (root outside tests) or that group or others may write, or that
  // cannot be read, is ignored with a warning.
  explicit AdminPolicy(const std::string& path, uid_t owner = 0);

  // The value of key, or nothing when it is not set.
  std::optional<std::string> GetString(const std::string& key) const;

  // The value read as a decimal int as strtol reads it (leading blanks, a sign, digits up
  // to the first other byte); nothing when unset, without leading digits or out of range.
  std::optional<int> GetInt(const std::string& key) const;

  // An int value answers whether it is not 0; any other set value answers whether it is
  // "true", "yes" or "1" in any case; nothing when unset.
  std::optional<bool> GetBool(const std::string& key) const;

  // GetBool("disable_" + feature), false when unset.
  bool IsFeatureDisabled(const std::string& feature) const;

 private:
  std::map<std::string, std::string> values_;  // lower-case key -> value
};

}  // namespace Tarnwell
