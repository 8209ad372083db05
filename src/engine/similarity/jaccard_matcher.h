#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/similarity/text_set_matcher.h"

namespace Tarnwell {

// Word-set similarity for prose and data text: words are whitespace-separated, stripped of
// ASCII punctuation at both ends and, unless caseSensitive, folded to lower case.
class JaccardMatcher : public TextSetMatcher {
 public:
  std::string GetName() const override { return "Jaccard"; }
  std::vector<std::string> GetExtensions() const override;
  std::string GetDescription() const override { return "Word-based similarity for text files"; }
  std::vector<std::string> SplitItems(const std::string& text) const override { return Tokenize(text); }

  // The normalised words of text in text order, duplicates kept; words shorter than
  // minWordLength bytes, and words that were only punctuation, are dropped.
  std::vector<std::string> Tokenize(const std::string& text) const;
  // word without leading and trailing ASCII punctuation, ASCII-lower-cased unless caseSensitive.
  std::string NormalizeWord(const std::string& word) const;

  bool caseSensitive = false;
  int32_t minWordLength = 2;
};

}  // namespace Tarnwell
