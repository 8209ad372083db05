/*
 * Decides whether listed paths pass include and exclude rules, matched either as wildcards or as
 * case-insensitive regular expressions. A wildcard is split into tokens and matched directly with
 * one backtracking point. A text that holds a line feed or carriage return instead has its
 * wildcard turned into a regular expression by WildcardToRegex and matched with a GuardedRegex.
 * Either way the whole text is tried first, then the part after its last slash or backslash.
 * CompiledFilterRules sorts a rule list into excludes and includes and compiles each
 * regular-expression rule once; PassesFilterRules and IsFolderExcluded build one on every call.
 */
#include "sources/filter_rules.h"

#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

// ECMAScript's '.' (and so the '*' and '?' of a wildcard) does not match line terminators.
bool IsLineTerminator(char c) { return c == '\n' || c == '\r'; }

// One wildcard element: Literal carries its character in literal, while AnyRun ('*') and AnyOne
// ('?') leave it 0.
struct WildcardToken {
  enum Kind { Literal, AnyRun, AnyOne } kind;
  char literal = 0;
};

// A backslash escapes only a following '*' or '?'; any other backslash, a trailing one included,
// becomes a literal backslash. Example: "a\*b?" gives Literal 'a', Literal '*', Literal 'b',
// AnyOne.
std::vector<WildcardToken> TokenizeWildcard(const std::string& pattern) {
  std::vector<WildcardToken> tokens;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '\\' && i + 1 < pattern.size() && (pattern[i + 1] == '*' || pattern[i + 1] == '?')) {
      tokens.push_back({WildcardToken::Literal, pattern[++i]});
    } else if (c == '*') {
      tokens.push_back({WildcardToken::AnyRun});
    } else if (c == '?') {
      tokens.push_back({WildcardToken::AnyOne});
    } else {
      tokens.push_back({WildcardToken::Literal, c});
    }
  }
  return tokens;
}

bool TokenMatches(const WildcardToken& token, char c) {
  // A Literal token compares by character even when that character is '*' or '?', so escaped
  // wildcards match only themselves.
  if (token.kind == WildcardToken::AnyOne) return !IsLineTerminator(c);
  return AsciiLower(token.literal) == AsciiLower(c);  // the regular expressions' folding in the C locale
}

// Whole-text wildcard match with single-point backtracking on the last '*'.
bool WildcardMatchesWhole(const std::vector<WildcardToken>& tokens, std::string_view text) {
  // t indexes tokens and s the text; starToken is the last '*' met, and starText is the text
  // position up to which that '*' currently reaches.
  size_t t = 0, s = 0;
  size_t starToken = std::string::npos, starText = 0;
  while (s < text.size()) {
    // A '*' first matches nothing; its place is remembered so a later mismatch can widen it.
    if (t < tokens.size() && tokens[t].kind == WildcardToken::AnyRun) {
      starToken = t++;
      starText = s;
    } else if (t < tokens.size() && TokenMatches(tokens[t], text[s])) {
      ++t;
      ++s;
    } else if (starToken != std::string::npos && !IsLineTerminator(text[starText])) {
      t = starToken + 1;
      s = ++starText;
    } else {
      return false;
    }
  }
  while (t < tokens.size() && tokens[t].kind == WildcardToken::AnyRun) ++t;
  return t == tokens.size();
}

// Declared ahead because WildcardMatches uses them before their definitions below.
std::optional<GuardedRegex> CompileRegex(const std::string& pattern);
bool RegexMatches(const std::optional<GuardedRegex>& regex, const std::string& text);

bool WildcardMatches(const std::string& pattern, const std::string& text) {
  // The direct matcher is exact for texts without line terminators; the rare others take
  // the regular-expression route, which is the definition.
  if (text.find_first_of("\n\r") != std::string::npos) {
    // Compiled again on every call; a pattern that fails to compile yields an empty optional,
    // which RegexMatches treats as no match.
    std::optional<GuardedRegex> regex = CompileRegex(WildcardToRegex(pattern));
    if (RegexMatches(regex, text)) return true;
    size_t slash = text.find_last_of("/\\");
    return slash != std::string::npos && RegexMatches(regex, text.substr(slash + 1));
  }
  std::vector<WildcardToken> tokens = TokenizeWildcard(pattern);
  if (WildcardMatchesWhole(tokens, text)) return true;
  // The fallback to the last path component lets "a.txt" match "docs/a.txt", where the whole-text
  // match fails.
  size_t slash = text.find_last_of("/\\");
  if (slash == std::string::npos) return false;
  return WildcardMatchesWhole(tokens, std::string_view(text).substr(slash + 1));
}

// The compile error text is dropped; callers only see the empty optional.
std::optional<GuardedRegex> CompileRegex(const std::string& pattern) {
  std::string error;
  return CompileGuardedRegex(pattern, RegexCase::Ignore, error);
}

bool RegexMatches(const std::optional<GuardedRegex>& regex, const std::string& text) {
  return regex && regex->MatchWhole(text);
}

}  // namespace

// Escapes the regular-expression metacharacters other than '*' and '?', which become ".*" and '.'.
// Example: "a.b*" gives "a\.b.*", and a lone backslash gives an escaped backslash.
std::string WildcardToRegex(const std::string& pattern) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '\\') {
      if (i + 1 < pattern.size() && (pattern[i + 1] == '*' || pattern[i + 1] == '?')) {
        out += '\\';
        out += pattern[++i];
      } else {
        out += "\\\\";
      }
    } else if (c == '*') {
      out += ".*";
    } else if (c == '?') {
      out += '.';
    } else if (std::string_view("$()+.[]^{}|").find(c) != std::string_view::npos) {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  return out;
}

// A regular-expression pattern is compiled anew on each call.
bool MatchesFilterPattern(const std::string& text, const std::string& pattern, bool isRegex) {
  if (!isRegex) return WildcardMatches(pattern, text);
  return RegexMatches(CompileRegex(pattern), text);
}

// The isRegex argument picks the kind of match; rule.isRegex is not consulted here.
bool MatchesFilterRule(const std::string& relativePath, const FilterRule& rule, bool isRegex) {
  return MatchesFilterPattern(relativePath, rule.pattern, isRegex);
}

bool PassesFilterRules(const std::string& text, const std::vector<FilterRule>& rules) {
  // An empty list keeps everything without building a CompiledFilterRules.
  if (rules.empty()) return true;
  return CompiledFilterRules(rules).Passes(text);
}

bool IsFolderExcluded(const std::string& folderName, const std::string& folderPath,
                      const std::vector<FilterRule>& rules) {
  return CompiledFilterRules(rules).ExcludesFolder(folderName, folderPath);
}

// A wildcard rule keeps only its text; a regular-expression rule is compiled once here and reused
// for every candidate.
CompiledFilterRules::Pattern CompiledFilterRules::Compile(const FilterRule& rule) {
  Pattern compiled{rule.pattern, rule.isRegex, std::nullopt};
  if (rule.isRegex) compiled.regex = CompileRegex(rule.pattern);
  return compiled;
}

bool CompiledFilterRules::Pattern::Matches(const std::string& candidate) const {
  return isRegex ? RegexMatches(regex, candidate) : WildcardMatches(text, candidate);
}

CompiledFilterRules::CompiledFilterRules(const std::vector<FilterRule>& rules) {
  // Each rule goes to excludes_ or includes_ by isExclude, keeping its order within that list.
  for (const FilterRule& rule : rules) (rule.isExclude ? excludes_ : includes_).push_back(Compile(rule));
}

bool CompiledFilterRules::Passes(const std::string& text) const {
  // Excludes are checked first, so an exclude match drops the text even when an include would
  // match it.
  for (const Pattern& rule : excludes_)
    if (rule.Matches(text)) return false;
  if (includes_.empty()) return true;
  for (const Pattern& rule : includes_)
    if (rule.Matches(text)) return true;
  return false;
}

// Include rules play no part here; a folder is excluded only by an exclude rule matching its name
// or its path.
bool CompiledFilterRules::ExcludesFolder(const std::string& folderName, const std::string& folderPath) const {
  for (const Pattern& rule : excludes_)
    if (rule.Matches(folderName) || rule.Matches(folderPath)) return true;
  return false;
}

}  // namespace Tarnwell
