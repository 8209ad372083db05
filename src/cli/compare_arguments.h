#pragma once
#include <string>
#include <vector>

#include "records/comparison_options.h"
#include "records/source_location.h"

namespace Tarnwell {

// What the words of a compare command ask for.
struct CompareRequest {
  std::vector<std::string> sources;  // the source words as typed, in order
  ComparisonOptions options;         // the command's options with the switches applied
  bool minorCountsAsIdentical = false;  // --ignore-whitespace: minor rows count as identical
  std::string error;                 // set when a word is not a switch the command knows
};

// Reads the words after the command word. A word starting with "--" is a switch:
// --deep (the default) and --shallow (no content check), --recursive (the default) and
// --no-recursive (only each source's top folder), --ignore-case, --ignore-whitespace; the
// last of two opposite switches wins. Any other "--" word sets error to
// "Error: Unknown option: <word>". Every other word names a source.
CompareRequest ParseCompareWords(const std::vector<std::string>& words);

// The source a compare word names: "git:<path>[@<ref>]" and "github:<owner/repo>[@<branch>]"
// give the locations ScriptEngine::ParseSourceSpec builds for "git://" and "github://" (the
// two slashes may be typed too), "archive:<path>" an archive file; any other word is a
// local folder.
SourceLocation CompareSourceLocation(const std::string& word);

}  // namespace Tarnwell
