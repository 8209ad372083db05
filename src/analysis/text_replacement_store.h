#pragma once
#include <string>
#include <vector>

#include "analysis/text_replacement_rule.h"

namespace Tarnwell {

// The text replacement rules in application order. The saved rules ("text_replacements.txt")
// are read once, at the first call that reads, replaces or saves the rules. No lock: used from
// the user-interface thread only.
class TextReplacementStore {
 public:
  // The process-wide store over DefaultFilePath(), created on the first call.
  static TextReplacementStore& Instance();

  // A store over the rules file at filePath.
  explicit TextReplacementStore(std::string filePath);
  TextReplacementStore(const TextReplacementStore&) = delete;
  TextReplacementStore& operator=(const TextReplacementStore&) = delete;

  // "text_replacements.txt" in RoamingAppDataFolder(); empty when that folder is unknown.
  static std::string DefaultFilePath();

  // The full path of this store's rules file.
  const std::string& FilePath() const { return filePath_; }

  const std::vector<TextReplacementRule>& Rules();

  // Makes the rules an exact copy of rules.
  void ReplaceRules(std::vector<TextReplacementRule> rules);

  // Writes every rule, disabled ones too, to the rules file atomically, making its folder (mode
  // 0700) first. False, after logging, when the file could not be written, and when a saved file
  // exists that could not be read (it is kept).
  bool Save();

 private:
  void EnsureLoaded();

  std::string filePath_;
  std::vector<TextReplacementRule> rules_;
  bool loaded_ = false;
  bool unreadable_ = false;  // the file exists but could not be read: Save refuses to replace it
};

}  // namespace Tarnwell
