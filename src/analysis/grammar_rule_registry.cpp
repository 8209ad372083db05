/*
 * Holds the grammar languages and their rules, loading saved rules lazily: each public reader and
 * Save first call EnsureLoaded, which reads the rules file once and merges each saved language
 * into languages_ by name through LanguageNamed. Extensions are compared only in normalised form,
 * so AddLanguage and ScoreLine both pass them through NormaliseExtension. unreadable_, filled by
 * ReadRuleFile, is passed on to WriteRuleFile so Save will not replace a file that exists but
 * could not be read.
 */
#include "analysis/grammar_rule_registry.h"

#include <algorithm>

#include "analysis/grammar_rules_file.h"
#include "analysis/rule_file_io.h"
#include "core/logger.h"
#include "platform/ascii_text.h"
#include "platform/user_folders.h"

namespace Tarnwell {

GrammarRuleRegistry& GrammarRuleRegistry::Instance() {
  // Function-local static: built on the first call, with its path fixed at that moment.
  static GrammarRuleRegistry registry(DefaultFilePath());
  return registry;
}

GrammarRuleRegistry::GrammarRuleRegistry(std::string filePath) : filePath_(std::move(filePath)) {}

std::string GrammarRuleRegistry::DefaultFilePath() {
  const std::string folder = RoamingAppDataFolder();
  return folder.empty() ? std::string() : folder + "/grammar_rules.conf";
}

std::string GrammarRuleRegistry::NormaliseExtension(const std::string& extension) {
  std::string normalised = extension;
  // Example: "CPP" and ".Cpp" both become ".cpp".
  if (!normalised.empty() && normalised.front() != '.') normalised.insert(normalised.begin(), '.');
  return AsciiLower(std::move(normalised));
}

void GrammarRuleRegistry::AddLanguage(const std::string& name, const std::vector<std::string>& extensions) {
  GrammarLanguage& language = LanguageNamed(name);
  for (const std::string& extension : extensions) {
    const std::string normalised = NormaliseExtension(extension);
    // Extensions equal after normalisation are stored once.
    if (std::find(language.extensions.begin(), language.extensions.end(), normalised) == language.extensions.end())
      language.extensions.push_back(normalised);
  }
}

int32_t GrammarRuleRegistry::ScoreLine(const std::string& extension, const std::string& line) {
  EnsureLoaded();
  const std::string normalised = NormaliseExtension(extension);
  for (GrammarLanguage& language : languages_) {
    if (std::find(language.extensions.begin(), language.extensions.end(), normalised) == language.extensions.end())
      continue;
    int32_t best = -1;
    // Score may compile the pattern, which is why the rules are taken non-const; a rule with no
    // opinion gives -1.
    for (GrammarRule& rule : language.rules) best = std::max(best, rule.Score(line));
    // Only the first language listing the extension counts. Example: scores -1, 0 and 7 give 7;
    // all -1 give 5.
    return best >= 0 ? best : 5;
  }
  return 5;
}

GrammarLanguage* GrammarRuleRegistry::FindLanguage(const std::string& name) {
  EnsureLoaded();
  for (GrammarLanguage& language : languages_)
    if (language.name == name) return &language;
  return nullptr;
}

std::vector<GrammarLanguage>& GrammarRuleRegistry::Languages() {
  EnsureLoaded();
  return languages_;
}

bool GrammarRuleRegistry::Save() {
  EnsureLoaded();
  return WriteRuleFile(filePath_, FormatGrammarRulesFile(languages_), unreadable_, "GrammarRuleRegistry");
}

GrammarLanguage& GrammarRuleRegistry::LanguageNamed(const std::string& name) {
  for (GrammarLanguage& language : languages_)
    if (language.name == name) return language;
  GrammarLanguage& added = languages_.emplace_back();
  added.name = name;
  return added;
}

void GrammarRuleRegistry::EnsureLoaded() {
  if (loaded_) return;
  // Set before reading, so a failed read is not retried by later calls.
  loaded_ = true;
  std::string text;
  if (!ReadRuleFile(filePath_, text, unreadable_, "GrammarRuleRegistry")) return;
  std::vector<std::string> problems;
  // A saved language whose name already exists keeps its extensions and position but has its rules
  // replaced; a new name is appended.
  for (GrammarLanguage& saved : ParseGrammarRulesFile(text, problems)) LanguageNamed(saved.name).rules = std::move(saved.rules);
  for (const std::string& problem : problems)
    Logger::Instance().Warning("GrammarRuleRegistry: " + filePath_ + ": " + problem + ", skipped");
}

}  // namespace Tarnwell
