/*
 * Splits source text into lines for the line-set comparison. SplitLines cuts the text at each line
 * feed, passes each piece through TrimLine, and drops empty results when ignoreEmptyLines.
 */
#include "engine/similarity/line_similarity_matcher.h"

#include "platform/ascii_text.h"

namespace Tarnwell {

std::vector<std::string> LineSimilarityMatcher::GetExtensions() const {
  return {".cpp", ".h",    ".hpp", ".c",  ".cc", ".py",  ".pyw", ".js",  ".ts",  ".jsx", ".tsx", ".java", ".kt",
          ".cs",  ".vb",   ".go",  ".rs", ".rb", ".php", ".sh",  ".bat", ".ps1", ".sql", ".lua", ".r"};
}

std::vector<std::string> LineSimilarityMatcher::SplitLines(const std::string& text) const {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = TrimLine(text.substr(start, end - start));
    if (!(ignoreEmptyLines && line.empty())) lines.push_back(std::move(line));
    // This steps past the line feed; when the text ends with one, start becomes text.size() and
    // the loop stops, so no empty last line is added.
    start = end + 1;
  }
  return lines;
}

std::string LineSimilarityMatcher::TrimLine(const std::string& line) const {
  if (!trimWhitespace) return line;
  size_t begin = 0, end = line.size();
  while (begin < end && IsAsciiSpace(line[begin])) ++begin;
  while (end > begin && IsAsciiSpace(line[end - 1])) --end;
  return line.substr(begin, end - begin);
}

}  // namespace Tarnwell
