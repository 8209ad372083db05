#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/grammar_rule.h"

namespace Tarnwell {

// A language of the grammar rules, recognised by its file extensions.
struct GrammarLanguage {
  std::string name;
  std::vector<std::string> extensions;  // normalised: ".cpp"; other spellings never match
  std::vector<GrammarRule> rules;       // in order
};

// The grammar languages and their rules, which rate how significant a line is. The saved rules
// ("grammar_rules.conf") are read once, at the first call that reads or changes the rules;
// languages added before that keep their place and receive the saved rules of their name.
// No lock: used from the user-interface thread only (even ScoreLine compiles rules).
class GrammarRuleRegistry {
 public:
  // The process-wide registry over DefaultFilePath(), created on the first call.
  static GrammarRuleRegistry& Instance();

  // A registry over the rules file at filePath.
  explicit GrammarRuleRegistry(std::string filePath);
  GrammarRuleRegistry(const GrammarRuleRegistry&) = delete;
  GrammarRuleRegistry& operator=(const GrammarRuleRegistry&) = delete;

  // "grammar_rules.conf" in RoamingAppDataFolder(); empty when that folder is unknown.
  static std::string DefaultFilePath();

  // extension with a leading '.' added when missing and ASCII letters lower-cased; "" stays "".
  static std::string NormaliseExtension(const std::string& extension);

  // Adds a language with these extensions (normalised here) and no rules; for a name already
  // present only the extensions it lacks are added. Does not read the rules file.
  void AddLanguage(const std::string& name, const std::vector<std::string>& extensions);

  // The significance of line in a file with this extension (any case, dot or not): the highest
  // score of the rules of the first language listing the extension, or 5 when no rule has an
  // opinion or no language lists it.
  int32_t ScoreLine(const std::string& extension, const std::string& line);

  // The language whose name equals name byte for byte, or null.
  GrammarLanguage* FindLanguage(const std::string& name);

  // Every language in registry order; callers change rules in place.
  std::vector<GrammarLanguage>& Languages();

  // Writes every language and its enabled rules to the rules file atomically, making its folder
  // (mode 0700) first. False, after logging, when the file could not be written, and when a
  // saved file exists that could not be read (it is kept).
  bool Save();

  const std::string& FilePath() const { return filePath_; }

 private:
  void EnsureLoaded();
  GrammarLanguage& LanguageNamed(const std::string& name);  // added at the end when missing

  std::string filePath_;
  std::vector<GrammarLanguage> languages_;
  bool loaded_ = false;
  bool unreadable_ = false;  // the file exists but could not be read: Save refuses to replace it
};

}  // namespace Tarnwell
