#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Tarnwell {

// The search of the "Find in Files" window: files read line by line, one result per matching
// line, and what the window shows of the results.

inline constexpr const char* kFindInFilesTitle = "Find in Files";
inline constexpr const char* kInvalidRegexMessage = "Invalid regular expression.";

// Content cells longer than this many bytes are cut and end in "...".
inline constexpr size_t kShownContentBytes = 200;

// In regex mode a line is matched on at most its first this many bytes (the setting
// "FindInFiles/MaxRegexLineBytes" may lower it), so a minified file costs no more than a
// short one; "$" then never matches at the cut.
inline constexpr long long kDefaultMaxRegexLineBytes = 4096;

// The files a search reads, and the name each is shown under.
struct SearchedFiles {
  std::vector<std::string> paths;
  std::vector<std::string> displayNames;  // may be shorter than paths

  // displayNames[index], or the path when there is no such element.
  const std::string& DisplayName(size_t index) const;
};

// One matching line.
struct FindMatch {
  size_t fileIndex = 0;    // the file's index in SearchedFiles::paths
  int64_t lineNumber = 0;  // from 1
  // The line without its line feed and one trailing carriage return, and when that is longer
  // than kShownContentBytes only its first kShownContentBytes (never splitting a UTF-8
  // character): the window shows no more, and a result never holds a whole minified file.
  std::string lineText;
  bool lineCut = false;  // lineText is only the start of the line
};

struct FindOutcome {
  std::vector<FindMatch> matches;  // in file order, then line order
  bool invalidPattern = false;     // a regular expression that does not compile: no matches
};

// Searches every file of files in order: empty paths and files that cannot be opened are
// skipped. With useRegex the pattern is an ECMAScript-style regular expression found anywhere
// in the line; otherwise plain text found anywhere in the whole line. Without caseSensitive
// ASCII letters match in either case. Each line gives at most one match.
FindOutcome SearchFiles(const SearchedFiles& files, const std::string& pattern, bool useRegex, bool caseSensitive);

// What the "Content" column shows: lineText, followed by "..." when the line was cut.
std::string ContentCell(const FindMatch& match);

// "%zu match(es) in %zu file(s)": the number of matches and of distinct display names among them.
std::string FindSummaryText(const std::vector<FindMatch>& matches, const SearchedFiles& files);

}  // namespace Tarnwell
