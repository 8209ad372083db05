// Compiles user patterns with PCRE2 into a shared Code that holds the compiled pattern, a match
// context carrying the limits, and the group count. Every match goes through Match, which turns a
// limit hit into a warning logged once per pattern. Search, SearchStart and MatchWhole differ only
// in the PCRE2 options they hand to Matches. Replace runs Match repeatedly over the text and
// expands the format with AppendFormatted. The set of reported patterns is process-wide, guarded
// by a mutex, and emptied by ResetCostlyRegexReports.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "core/regex_guard.h"

#include <pcre2.h>

#include <algorithm>
#include <mutex>
#include <unordered_set>

#include "core/logger.h"
#include "platform/settings_store.h"

namespace Tarnwell {

// Owns both PCRE2 objects and frees them when destroyed, so copying is deleted and GuardedRegex
// shares one Code through shared_ptr; the destructor also releases a half-built Code when
// compiling fails.
struct GuardedRegex::Code {
  std::string pattern;
  pcre2_code* code = nullptr;
  pcre2_match_context* limits = nullptr;
  uint32_t groups = 0;  // capture groups; the ovector holds groups + 1 pairs

  Code() = default;
  Code(const Code&) = delete;
  Code& operator=(const Code&) = delete;
  ~Code() {
    pcre2_match_context_free(limits);
    pcre2_code_free(code);
  }
};

namespace {

// The deepest nesting of groups; escaped characters and bracket expressions hold none.
size_t NestingDepth(const std::string& pattern) {
  size_t depth = 0, deepest = 0;
  bool inBrackets = false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // A backslash skips the byte after it, so "\(" opens no group, and inside a bracket expression
    // only ']' counts. Example: "(a[(](b))" gives 2.
    if (c == '\\') {
      ++i;
    } else if (inBrackets) {
      if (c == ']') inBrackets = false;
    } else if (c == '[') {
      inBrackets = true;
    } else if (c == '(') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ')' && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

// Reads a positive setting and clamps it to UINT32_MAX, the widest value the PCRE2 limit setters
// accept.
uint32_t Limit(const char* key, long long fallback) {
  const long long value = SettingsStore::Instance().GetPositiveInt(key, fallback);
  return static_cast<uint32_t>(std::min<long long>(value, UINT32_MAX));
}

// Running out of heap is treated like the match and depth limits: the expression is reported and
// skipped as too costly.
bool IsLimitError(int result) {
  return result == PCRE2_ERROR_MATCHLIMIT || result == PCRE2_ERROR_DEPTHLIMIT || result == PCRE2_ERROR_HEAPLIMIT;
}

// The patterns already reported in this run.
struct CostlyReports {
  std::mutex lock;
  std::unordered_set<std::string> patterns;
};

CostlyReports& Reports() {
  static CostlyReports reports;
  return reports;
}

void ReportCostly(const std::string& pattern) {
  CostlyReports& reports = Reports();
  {
    std::lock_guard<std::mutex> guard(reports.lock);
    // insert fails for a pattern that was already reported, which returns here without logging;
    // the warning itself is written after the lock is released.
    if (!reports.patterns.insert(pattern).second) return;
  }
  Logger::Instance().Warning("Regular expression too costly, skipped: " + pattern);
}

struct MatchDataFree {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataFree>;

// Offsets come in pairs, one pair per group; a group that took no part is PCRE2_UNSET and gives an
// empty string, as does an end before its start.
std::string_view Group(std::string_view text, const PCRE2_SIZE* offsets, uint32_t group) {
  const PCRE2_SIZE start = offsets[2 * group], end = offsets[2 * group + 1];
  if (start == PCRE2_UNSET || end < start) return {};
  return text.substr(start, end - start);
}

// Appends format with its "$" references filled from the match in offsets; between is the
// text from the previous match's end to this match.
void AppendFormatted(std::string& out, std::string_view format, std::string_view text, const PCRE2_SIZE* offsets,
                     uint32_t groups, std::string_view between) {
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '$' || i + 1 == format.size()) {
      out += format[i];
      continue;
    }
    const char next = format[i + 1];
    if (next == '$') {
      out += '$';
    } else if (next == '&') {
      out += Group(text, offsets, 0);
    } else if (next == '`') {
      out += between;
    } else if (next == '\'') {
      out += text.substr(offsets[1]);
    } else if (next >= '0' && next <= '9') {
      uint32_t number = static_cast<uint32_t>(next - '0');
      // A second digit always joins the number, even when that group does not exist: with one
      // group, "$12" appends nothing, while "$1x" appends group 1 and then 'x'.
      if (i + 2 < format.size() && format[i + 2] >= '0' && format[i + 2] <= '9') {
        number = number * 10 + static_cast<uint32_t>(format[i + 2] - '0');
        ++i;
      }
      if (number <= groups) out += Group(text, offsets, number);
    } else {
      // An unknown reference such as "$a" appends the dollar and leaves i on the '$', so the next
      // pass reads 'a' as plain text.
      out += '$';
      continue;  // the next byte is read for itself
    }
    ++i;
  }
}

}  // namespace

int GuardedRegex::Match(std::string_view text, size_t offset, uint32_t options, pcre2_match_data* data) const {
  const int result = pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), offset, options,
                                 data, code_->limits);
  // The match data holds groups + 1 pairs, so every match fits and comes back above 0.
  if (result > 0) return result;
  if (IsLimitError(result)) {
    ReportCostly(code_->pattern);
    return -1;
  }
  return 0;  // no match, or an error that a valid expression and subject never give
}

bool GuardedRegex::Matches(std::string_view text, uint32_t options) const {
  if (!code_ || text.size() > kMaxRegexTextLength) return false;
  MatchData data(pcre2_match_data_create(code_->groups + 1, nullptr));
  return data && Match(text, 0, options, data.get()) > 0;
}

bool GuardedRegex::Search(std::string_view text) const { return Matches(text, 0); }

// PCRE2_NOTEOL tells PCRE2 that the end of the subject is not the end of a line, so '$' fails
// there.
bool GuardedRegex::SearchStart(std::string_view text) const { return Matches(text, PCRE2_NOTEOL); }

bool GuardedRegex::MatchWhole(std::string_view text) const {
  return Matches(text, PCRE2_ANCHORED | PCRE2_ENDANCHORED);
}

std::string GuardedRegex::Replace(std::string_view text, std::string_view format) const {
  if (!code_ || text.size() > kMaxRegexTextLength) return std::string(text);
  MatchData data(pcre2_match_data_create(code_->groups + 1, nullptr));
  if (!data) return std::string(text);
  const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(data.get());
  std::string out;
  size_t copied = 0;  // text before this is in out
  size_t from = 0;
  // options is nonzero only right after an empty match, when it asks for a non-empty match
  // anchored at that same position.
  uint32_t options = 0;
  // The loop also runs when from equals text.size(), so an empty match at the very end is found.
  // Example: "x*" replaced by "-" in "ab" matches empty at 0, 1 and 2; each anchored retry fails
  // and from moves on, giving "-a-b-".
  while (from <= text.size()) {
    const int result = Match(text, from, options, data.get());
    // Any limit hit abandons the whole replacement and returns the original text.
    if (result < 0) return std::string(text);
    if (result == 0) {
      if (options == 0) break;
      // No other match where an empty one was: search on from the next byte.
      options = 0;
      ++from;
      continue;
    }
    out.append(text.substr(copied, offsets[0] - copied));
    AppendFormatted(out, format, text, offsets, code_->groups, text.substr(copied, offsets[0] - copied));
    copied = offsets[1];
    from = offsets[1];
    options = offsets[0] == offsets[1] ? PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED : 0;
  }
  out.append(text.substr(copied));
  return out;
}

const std::string& GuardedRegex::Pattern() const {
  static const std::string none;
  return code_ ? code_->pattern : none;
}

std::optional<GuardedRegex> CompileGuardedRegex(const std::string& pattern, RegexCase letterCase, std::string& error) {
  // The depth check runs before PCRE2 sees the pattern, so deep nesting is refused with a message
  // naming kMaxRegexNesting.
  if (NestingDepth(pattern) > kMaxRegexNesting) {
    error = "Groups are nested more than " + std::to_string(kMaxRegexNesting) + " levels deep";
    return std::nullopt;
  }
  auto compiled = std::make_shared<GuardedRegex::Code>();
  compiled->pattern = pattern;
  pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
  // The match context outlives compiling because it carries the limits into every match; if
  // creation fails, the Code destructor frees whichever object exists.
  compiled->limits = pcre2_match_context_create(nullptr);
  if (!context || !compiled->limits) {
    pcre2_compile_context_free(context);
    error = "Out of memory while compiling the regular expression";
    return std::nullopt;
  }
  pcre2_set_newline(context, PCRE2_NEWLINE_ANYCRLF);  // '.' matches neither CR nor LF
  pcre2_set_parens_nest_limit(context, kMaxRegexNesting);
  uint32_t options = PCRE2_DOLLAR_ENDONLY | PCRE2_ALLOW_EMPTY_CLASS | PCRE2_ALT_BSUX;
  if (letterCase == RegexCase::Ignore) options |= PCRE2_CASELESS;
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  compiled->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &errorCode,
                                 &errorOffset, context);
  pcre2_compile_context_free(context);
  if (!compiled->code) {
    PCRE2_UCHAR message[256];
    if (pcre2_get_error_message(errorCode, message, sizeof message) < 0) message[0] = 0;
    error = std::string(reinterpret_cast<const char*>(message)) + " (at offset " + std::to_string(errorOffset) + ")";
    return std::nullopt;
  }
  pcre2_pattern_info(compiled->code, PCRE2_INFO_CAPTURECOUNT, &compiled->groups);
  // Limits are read from settings here, so a changed setting affects only expressions compiled
  // afterwards.
  pcre2_set_match_limit(compiled->limits, Limit("Regex/MatchLimit", kDefaultRegexMatchLimit));
  pcre2_set_depth_limit(compiled->limits, Limit("Regex/DepthLimit", kDefaultRegexDepthLimit));
  return GuardedRegex(std::move(compiled));
}

std::optional<std::string> RegexProblem(const std::string& pattern) {
  std::string error;
  if (CompileGuardedRegex(pattern, RegexCase::Sensitive, error)) return std::nullopt;
  return error;
}

void ResetCostlyRegexReports() {
  CostlyReports& reports = Reports();
  std::lock_guard<std::mutex> guard(reports.lock);
  reports.patterns.clear();
}

}  // namespace Tarnwell
