#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tarnwell {

// The per-user settings store: INI text in the wxFileConfig layout ("[Group]" lines and
// "key=value" lines) at <roaming app-data>/settings.ini. Keys are "Group/Sub/key" paths;
// a key without a group lives at the top of the file. Every call reads the file afresh,
// so other processes' changes are seen, and every write is a read-modify-write under an
// exclusive lock on "<file>.lock", so writers in other processes never lose each other's keys.
class SettingsStore {
 public:
  // The store at the default per-user path.
  static SettingsStore& Instance();

  explicit SettingsStore(std::string filePath);

  // The value of key, or nothing when the file or the key is missing.
  std::optional<std::string> Get(const std::string& key) const;

  // The value read as a decimal integer; nothing when missing or not a whole number.
  std::optional<long long> GetInt(const std::string& key) const;

  // The value read as a boolean as wxFileConfig writes them ("1" or "0"); nothing otherwise.
  std::optional<bool> GetBool(const std::string& key) const;

  // The value read as a decimal integer when it is above 0; fallback when it is missing, not a
  // whole number, zero or negative (limits and counts that must stay positive).
  long long GetPositiveInt(const std::string& key, long long fallback) const;

  // Sets key to value and rewrites the file atomically. False (with *error) on failure.
  bool Set(const std::string& key, const std::string& value, std::string* error = nullptr);

  // Sets every key to its value in one locked, atomic rewrite. False (with *error) on failure,
  // and then none of them is stored; a settings file that exists but cannot be read (not a
  // regular file, over 64 MiB) is left alone.
  bool SetMany(const std::vector<std::pair<std::string, std::string>>& values, std::string* error = nullptr);

  const std::string& FilePath() const { return filePath_; }

 private:
  std::string filePath_;
};

}  // namespace Tarnwell
