/*
 * Keeps the text replacement rules behind a lazily read file: each public member calls
 * EnsureLoaded first, so the file is read at most once, before the first read, replace or save.
 * Save passes the unreadable flag from that load to WriteRuleFile, so a file that existed but
 * failed to read is kept.
 */
#include "analysis/text_replacement_store.h"

#include "analysis/rule_file_io.h"
#include "analysis/text_replacements_file.h"
#include "core/logger.h"
#include "platform/user_folders.h"

namespace Tarnwell {

TextReplacementStore& TextReplacementStore::Instance() {
  static TextReplacementStore store(DefaultFilePath());
  return store;
}

TextReplacementStore::TextReplacementStore(std::string filePath) : filePath_(std::move(filePath)) {}

std::string TextReplacementStore::DefaultFilePath() {
  const std::string folder = RoamingAppDataFolder();
  return folder.empty() ? std::string() : folder + "/text_replacements.txt";
}

const std::vector<TextReplacementRule>& TextReplacementStore::Rules() {
  EnsureLoaded();
  return rules_;
}

void TextReplacementStore::ReplaceRules(std::vector<TextReplacementRule> rules) {
  EnsureLoaded();
  rules_ = std::move(rules);
}

bool TextReplacementStore::Save() {
  EnsureLoaded();
  return WriteRuleFile(filePath_, FormatTextReplacementsFile(rules_), unreadable_, "TextReplacementStore");
}

void TextReplacementStore::EnsureLoaded() {
  if (loaded_) return;
  // Set before reading, so a missing, unreadable or partly malformed file is not read again on
  // later calls; the rules then hold only what parsed.
  loaded_ = true;
  std::string text;
  if (!ReadRuleFile(filePath_, text, unreadable_, "TextReplacementStore")) return;
  std::vector<std::string> problems;
  rules_ = ParseTextReplacementsFile(text, problems);
  for (const std::string& problem : problems)
    Logger::Instance().Warning("TextReplacementStore: " + filePath_ + ": " + problem + ", skipped");
}

}  // namespace Tarnwell
