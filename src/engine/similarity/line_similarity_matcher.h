#pragma once
#include <string>
#include <vector>

#include "engine/similarity/text_set_matcher.h"

namespace Tarnwell {

// Line-set similarity for source code and scripts: order and repetition of lines don't
// count; no case folding.
class LineSimilarityMatcher : public TextSetMatcher {
 public:
  std::string GetName() const override { return "Line-based"; }
  std::vector<std::string> GetExtensions() const override;
  std::string GetDescription() const override { return "Line-by-line similarity for structured text"; }
  std::vector<std::string> SplitItems(const std::string& text) const override { return SplitLines(text); }

  // The lines of text, split at line feeds (a final line feed ends the last line, it does not
  // start an empty one), each through TrimLine; empty ones dropped when ignoreEmptyLines.
  std::vector<std::string> SplitLines(const std::string& text) const;
  // line without leading and trailing ASCII white space when trimWhitespace, else unchanged.
  std::string TrimLine(const std::string& line) const;

  bool trimWhitespace = true;
  bool ignoreEmptyLines = true;
};

}  // namespace Tarnwell
