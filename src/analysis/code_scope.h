#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/line_record.h"

namespace Tarnwell {

// Lexical scope analysis of code lines for the structural merge. Language is a
// SyntaxLanguage code; brace languages are C++, C, JavaScript, Java and C#, the indentation
// language is Python. There is no parser: braces and parentheses are counted outside string
// literals and "//" comments ("/*" comments are not recognised).

// SyntaxLanguage codes the merge strategies tell apart (the analysis layer sees only the codes).
inline constexpr int32_t kLanguageUnset = 0;
inline constexpr int32_t kLanguageMarkdown = 19;
inline constexpr int32_t kLanguageNone = 28;

// Where the end of some lines stands.
enum class ScopeKind : int32_t {
  TopLevel = 0,      // no scope is open
  TypeOrNamespace = 1,
  OtherScope = 2,    // a function body or any other block
  Unknown = 3,       // language not supported, or no header keyword found
};

bool IsBraceLanguage(int32_t language);
bool IsIndentationLanguage(int32_t language);

// Opening braces minus closing ones outside string literals and before a "//" comment.
int32_t BraceDepthDelta(const std::string& line);

// The first word of the line after leading blanks and declaration modifiers ("public",
// "static", "virtual", …): letters, digits and underscores; empty when the line starts
// otherwise.
std::string LeadingKeyword(const std::string& line);

// The leading keyword of the header of the scope through which the running brace depth
// first reaches targetDepth: the last line before it, or that line itself, that is not
// blank and does not start with a slash. Empty for a target below 1 or when never reached.
std::string FindScopeHeaderKeyword(const std::vector<std::string>& lines, int32_t targetDepth);

// The kind of scope open at the end of the lines.
ScopeKind ScopeKindAtEnd(const std::vector<std::string>& lines, int32_t language);

// True when the lines can be inserted as a whole: for brace languages balanced braces and
// parentheses and no line led by a control-flow keyword, for Python a block that starts
// with "def " or "class ". False for no lines and for other languages.
bool IsSelfContainedBlock(const std::vector<LineRecord>& lines, int32_t language);

}  // namespace Tarnwell
