/*
 * Estimates, without parsing, which kind of scope is open after some lines and whether a block can
 * stand alone. ScanBrackets is the one lexer. BraceDepthDelta takes its brace count for each line,
 * and FindScopeHeaderKeyword follows those counts to the line that opened a given depth.
 * LeadingKeyword names that line's first word once modifiers are stripped. ScopeKindAtEnd and
 * IsSelfContainedBlock choose brace counting or indentation by language code.
 */
#include "analysis/code_scope.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace Tarnwell {
namespace {

struct BracketBalance {
  int32_t braces = 0;
  int32_t parentheses = 0;
};

// Counts braces and parentheses outside string literals (closed only by their own quote,
// backslash escapes inside them) up to a "//" comment.
BracketBalance ScanBrackets(std::string_view line) {
  // Counts are net and may be negative: "} else {" gives braces 0, and a lone "}" gives -1.
  BracketBalance balance;
  // quote holds the quote character of the open literal, 0 outside one; escaped makes the
  // character after a backslash inside a literal be skipped.
  char quote = 0;
  bool escaped = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (escaped) {
      escaped = false;
    } else if (quote != 0) {
      if (c == '\\') escaped = true;
      else if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
      break;
    } else if (c == '{') {
      ++balance.braces;
    } else if (c == '}') {
      --balance.braces;
    } else if (c == '(') {
      ++balance.parentheses;
    } else if (c == ')') {
      --balance.parentheses;
    }
  }
  return balance;
}

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

std::string_view WithoutLeadingBlanks(std::string_view line) {
  size_t start = 0;
  while (start < line.size() && IsBlankOrTab(line[start])) ++start;
  return line.substr(start);
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

const std::vector<std::string_view>& DeclarationModifiers() {
  static const std::vector<std::string_view> modifiers = {
      "public", "private", "protected", "static", "virtual",  "override", "abstract", "final",
      "inline", "explicit", "constexpr", "const", "extern", "template", "typename"};
  return modifiers;
}

const std::vector<std::string_view>& ControlFlowKeywords() {
  static const std::vector<std::string_view> keywords = {"if",    "else",     "for",    "while", "do",
                                                         "switch", "case",    "break",  "continue",
                                                         "return", "throw",   "try",    "catch"};
  return keywords;
}

bool IsTypeOrNamespaceKeyword(std::string_view word) {
  static constexpr std::string_view kKeywords[] = {"class", "struct", "namespace", "interface", "enum", "union"};
  return std::find(std::begin(kKeywords), std::end(kKeywords), word) != std::end(kKeywords);
}

bool Contains(const std::vector<std::string_view>& words, std::string_view word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// One pass over the modifier list; true when it removed any.
bool RemoveModifiers(std::string_view& text) {
  bool removed = false;
  for (std::string_view modifier : DeclarationModifiers()) {
    // The length check and the blank after the word require a whole word, so "constant x" or a
    // bare "static" is left as it is.
    if (text.size() > modifier.size() && StartsWith(text, modifier) && IsBlankOrTab(text[modifier.size()])) {
      text = WithoutLeadingBlanks(text.substr(modifier.size()));
      removed = true;
    }
  }
  return removed;
}

int32_t IndentationOf(std::string_view line) {
  int32_t indentation = 0;
  for (char c : line) {
    if (c == ' ') indentation += 1;
    else if (c == '\t') indentation += 4;
    else break;
  }
  return indentation;
}

bool StartsPythonDefinition(std::string_view line) {
  const std::string_view text = WithoutLeadingBlanks(line);
  return StartsWith(text, "def ") || StartsWith(text, "class ");
}

ScopeKind PythonScopeKindAtEnd(const std::vector<std::string>& lines) {
  bool haveReference = false;
  int32_t reference = 0;
  // Walks backwards: the last line that is neither blank nor a comment sets the reference
  // indentation, and the nearest earlier, less indented "def " or "class " line names the scope.
  // With "class A:" at 0, "  def f():" at 2 and "    x = 1" at 4, the def gives OtherScope.
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    const std::string_view text = WithoutLeadingBlanks(*line);
    if (text.empty() || text.front() == '#') continue;
    const int32_t indentation = IndentationOf(*line);
    if (!haveReference) {
      haveReference = true;
      reference = indentation;
    } else if (indentation < reference && StartsPythonDefinition(text)) {
      return StartsWith(text, "class ") ? ScopeKind::TypeOrNamespace : ScopeKind::OtherScope;
    }
  }
  return ScopeKind::TopLevel;
}

ScopeKind BraceScopeKindAtEnd(const std::vector<std::string>& lines) {
  int32_t depth = 0;
  for (const std::string& line : lines) depth += BraceDepthDelta(line);
  if (depth <= 0) return ScopeKind::TopLevel;
  const std::string header = FindScopeHeaderKeyword(lines, depth);
  // The header is empty when the opening line starts without a word, such as a brace alone on its
  // line, so such a block comes out Unknown.
  if (header.empty()) return ScopeKind::Unknown;
  return IsTypeOrNamespaceKeyword(header) ? ScopeKind::TypeOrNamespace : ScopeKind::OtherScope;
}

bool IsSelfContainedBraceBlock(const std::vector<LineRecord>& lines) {
  BracketBalance total;
  for (const LineRecord& line : lines) {
    const BracketBalance balance = ScanBrackets(line.text);
    total.braces += balance.braces;
    total.parentheses += balance.parentheses;
  }
  // Balance is taken over the whole block, so one line may close what an earlier one opened: "f("
  // then ")" passes.
  if (total.braces != 0 || total.parentheses != 0) return false;
  return std::none_of(lines.begin(), lines.end(), [](const LineRecord& line) {
    return !WithoutLeadingBlanks(line.text).empty() && Contains(ControlFlowKeywords(), LeadingKeyword(line.text));
  });
}

}  // namespace

bool IsBraceLanguage(int32_t language) {
  return language == 1 || language == 2 || language == 4 || language == 6 || language == 7;
}

bool IsIndentationLanguage(int32_t language) { return language == 3; }

int32_t BraceDepthDelta(const std::string& line) { return ScanBrackets(line).braces; }

std::string LeadingKeyword(const std::string& line) {
  std::string_view text = WithoutLeadingBlanks(line);
  // Passes repeat until one removes nothing, because one pass strips modifiers only in list order:
  // "static public void" loses "static", then "public" on the next pass.
  while (RemoveModifiers(text)) {
  }
  size_t length = 0;
  // Stops at the first character that is not a letter, digit or underscore, so "int* p" gives
  // "int" and "~Foo()" gives an empty word.
  while (length < text.size() &&
         (std::isalnum(static_cast<unsigned char>(text[length])) != 0 || text[length] == '_')) {
    ++length;
  }
  return std::string(text.substr(0, length));
}

std::string FindScopeHeaderKeyword(const std::vector<std::string>& lines, int32_t targetDepth) {
  if (targetDepth < 1) return {};
  int32_t depth = 0;
  std::string_view header;
  for (const std::string& line : lines) {
    const std::string_view text = WithoutLeadingBlanks(line);
    // The brace line itself becomes the header unless it starts with a slash: "namespace a {"
    // yields "namespace", while "{" alone yields an empty keyword.
    if (!text.empty() && text.front() != '/') header = line;
    const int32_t delta = BraceDepthDelta(line);
    // Only an opening that crosses into targetDepth counts: with target 2, "a {" (0 to 1) is
    // passed over and "b {" (1 to 2) returns "b".
    if (delta > 0 && depth < targetDepth && depth + delta >= targetDepth) return LeadingKeyword(std::string(header));
    // Clamped at zero, so extra closing braces early on do not keep later openings from reaching
    // the target.
    depth = std::max(depth + delta, 0);
  }
  return {};
}

ScopeKind ScopeKindAtEnd(const std::vector<std::string>& lines, int32_t language) {
  if (IsBraceLanguage(language)) return BraceScopeKindAtEnd(lines);
  if (IsIndentationLanguage(language)) return PythonScopeKindAtEnd(lines);
  return ScopeKind::Unknown;
}

bool IsSelfContainedBlock(const std::vector<LineRecord>& lines, int32_t language) {
  if (lines.empty()) return false;
  if (IsBraceLanguage(language)) return IsSelfContainedBraceBlock(lines);
  if (IsIndentationLanguage(language)) return StartsPythonDefinition(lines.front().text);
  return false;
}

}  // namespace Tarnwell
