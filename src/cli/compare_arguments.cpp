#include "cli/compare_arguments.h"

#include "cli/script_engine.h"

namespace Tarnwell {
namespace {

const std::string kSwitchPrefix = "--";
const std::string kArchivePrefix = "archive:";

// The command's options before any switch: deep comparison always on, so every file held
// by more than one source has its content compared.
ComparisonOptions CompareCommandOptions() {
  ComparisonOptions options;
  options.checkMissingFiles = true;
  options.checkFileSizes = true;
  options.checkModDates = true;
  options.ignoreCase = false;
  options.deepComparison = true;
  options.contentCheck = true;
  options.matchByIdentity = false;
  options.verifyIdentityContent = false;
  options.enableAlignment = true;
  return options;
}

// Applies one switch; false when the word is none of them.
bool ApplySwitch(const std::string& word, CompareRequest& request) {
  ComparisonOptions& options = request.options;
  if (word == "--deep") {
    options.deepComparison = true;
  } else if (word == "--shallow") {
    options.deepComparison = false;
  } else if (word == "--recursive") {
    options.recursive = true;
  } else if (word == "--no-recursive") {
    options.recursive = false;
  } else if (word == "--ignore-case") {
    options.ignoreCase = true;
  } else if (word == "--ignore-whitespace") {
    request.minorCountsAsIdentical = true;
  } else {
    return false;
  }
  return true;
}

// The script form ("git://...", "github://...") of a word that starts with scheme ":".
std::string ScriptSpecOf(const std::string& word, const std::string& scheme) {
  std::string rest = word.substr(scheme.size() + 1);
  if (rest.starts_with("//")) rest.erase(0, 2);
  return scheme + "://" + rest;
}

}  // namespace

CompareRequest ParseCompareWords(const std::vector<std::string>& words) {
  CompareRequest request;
  request.options = CompareCommandOptions();
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (!word.starts_with(kSwitchPrefix)) {
      request.sources.push_back(word);
    } else if (!ApplySwitch(word, request)) {
      request.error = "Error: Unknown option: " + word;
      break;
    }
  }
  // Without recursion there are no deeper folders to align.
  if (!request.options.recursive) request.options.enableAlignment = false;
  return request;
}

SourceLocation CompareSourceLocation(const std::string& word) {
  for (const std::string scheme : {"github", "git"})
    if (word.starts_with(scheme + ":")) {
      SourceLocation source = ScriptEngine::ParseSourceSpec(ScriptSpecOf(word, scheme));
      source.displayName = word;
      return source;
    }
  if (word.starts_with(kArchivePrefix)) {
    SourceLocation source;
    source.type = ARCHIVE_FILE;
    source.location = word.substr(kArchivePrefix.size());
    source.displayName = word;
    return source;
  }
  return SourceLocation(word);
}

}  // namespace Tarnwell
