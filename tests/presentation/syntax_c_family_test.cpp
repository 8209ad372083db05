/*
 * Table-driven checks of the syntax highlighter's tokens for C, C++, Java, C# and the C-like
 * languages Go, Kotlin, Dart, Swift, Rust, PHP and TypeScript. Each case gives a language, a
 * source text and the expected tokens written as Kind[text], with line feeds inside a token shown
 * as \n. ExpectTokens compares the two. The cases fix per-language rules: which words are
 * constants or keywords, where Function tokens appear, what becomes of bytes no rule matches, and
 * where unfinished comments and strings end.
 */
#include <gtest/gtest.h>

#include "presentation/syntax_highlighter.h"
#include "presentation/token_checks.h"

namespace Tarnwell {
namespace {

using TestKit::ExpectTokens;
using TestKit::TokenCase;

TEST(SyntaxCFamilyTest, RulesOfTheCFamily) {
  const SyntaxLanguage cpp = SyntaxLanguage::Cpp;
  const TokenCase cases[] = {
      {cpp, "", ""},
      {cpp, "#include <vector>\nint", "Preprocessor[#include <vector>] Type[int]"},
      {cpp, "x; # y", "Identifier[x] Operator[;] Preprocessor[# y]"},
      {cpp, "int x = 0x1F;", "Type[int] Identifier[x] Operator[=] Number[0x1F] Operator[;]"},
      {cpp, "std::string s;", "Identifier[std] Operator[::] Type[string] Identifier[s] Operator[;]"},
      {cpp, "p = nullptr;", "Identifier[p] Operator[=] Constant[nullptr] Operator[;]"},
      {cpp, "return NULL", "Keyword[return] Constant[NULL]"},
      {SyntaxLanguage::Java, "x = null; b = true", "Identifier[x] Operator[=] Identifier[null] Operator[;] "
                                                   "Identifier[b] Operator[=] Constant[true]"},
      {SyntaxLanguage::CSharp, "if (false)", "Keyword[if] Operator[(] Constant[false] Operator[)]"},
      {SyntaxLanguage::C, "foo(1)", "Identifier[foo] Operator[(] Number[1] Operator[)]"},  // no Function tokens
      {cpp, "a@b", "Identifier[a] Plain[@] Identifier[b]"},
      {cpp, "s = \xC3\xA9;", "Identifier[s] Operator[=] Plain[\xC3\xA9] Operator[;]"},
      {cpp, "/* a */ b", "Comment[/* a */] Identifier[b]"},
      {cpp, "/* a\nb\nc\n*/ d", "Comment[/* a\\nb\\nc\\n*/] Identifier[d]"},
      {cpp, "x /* a", "Identifier[x] Comment[/* a]"},
      {cpp, "a // b\nc", "Identifier[a] Comment[// b] Identifier[c]"},
      {cpp, "'a' \"s\\\"t\"", "Character['a'] String[\"s\\\"t\"]"},
      {cpp, "\"open\nnext", "String[\"open\\nnext]"},
      {cpp, "x$y _z a1", "Identifier[x$y] Identifier[_z] Identifier[a1]"},
      {cpp, "$x", "Plain[$] Identifier[x]"},  // '$' continues a word, never starts one
      {cpp, "10UL", "Number[10U] Identifier[L]"},
      {cpp, "1e-5", "Number[1e] Operator[-] Number[5]"},
      {cpp, "std_vector vector", "Identifier[std_vector] Type[vector]"},
      {cpp, "`\\", "Plain[`\\]"},
  };
  for (const TokenCase& c : cases) ExpectTokens(c);
}

TEST(SyntaxCFamilyTest, RulesOfTheCLikeLanguages) {
  // Go marks a word as a Function only when ( follows with no space and the word is not a keyword.
  // Go drops unmatched bytes such as @, # and a UTF-8 letter entirely. Kotlin and Swift make true,
  // null and nil Keywords, while Dart makes null a Constant. In Rust a quote opens a Character
  // token running to the next quote, so 'a>(x: &' becomes one token, and 1_000 splits at the
  // underscore. PHP's $ starts identifiers and # starts comments. TypeScript reads a shebang as
  // Preprocessor and lets backtick strings span lines.
  const TokenCase cases[] = {
      {SyntaxLanguage::Go, "foo(1)", "Function[foo] Operator[(] Number[1] Operator[)]"},
      {SyntaxLanguage::Go, "foo (1)", "Identifier[foo] Operator[(] Number[1] Operator[)]"},
      {SyntaxLanguage::Go, "if (x)", "Keyword[if] Operator[(] Identifier[x] Operator[)]"},  // keywords are no calls
      {SyntaxLanguage::Go, "x = nil + iota", "Identifier[x] Operator[=] Constant[nil] Operator[+] Constant[iota]"},
      {SyntaxLanguage::Go, "a@b # c", "Identifier[a] Identifier[b] Identifier[c]"},  // skipped bytes
      {SyntaxLanguage::Go, "s := \xC3\xA9", "Identifier[s] Operator[:=]"},
      {SyntaxLanguage::Kotlin, "true", "Keyword[true]"},
      {SyntaxLanguage::Kotlin, "null(", "Keyword[null] Operator[(]"},
      {SyntaxLanguage::Dart, "x = null; boolean", "Identifier[x] Operator[=] Constant[null] Operator[;] Keyword[boolean]"},
      {SyntaxLanguage::Swift, "let x = nil", "Keyword[let] Identifier[x] Operator[=] Keyword[nil]"},
      {SyntaxLanguage::Rust, "&'a str", "Operator[&] Character['a str]"},
      {SyntaxLanguage::Rust, "fn f<'a>(x: &'a str)\nlet y = 'z';",
       "Keyword[fn] Identifier[f] Operator[<] Character['a>(x: &'] Identifier[a] Keyword[str] Operator[)] "
       "Keyword[let] Identifier[y] Operator[=] Character['z'] Operator[;]"},
      {SyntaxLanguage::Rust, "/// doc\nSome(1)", "Comment[/// doc] Constant[Some] Operator[(] Number[1] Operator[)]"},
      {SyntaxLanguage::Rust, "1_000", "Number[1] Identifier[_000]"},
      {SyntaxLanguage::Rust, "#[derive(Debug)]",
       "Operator[[] Function[derive] Operator[(] Identifier[Debug] Operator[)]]"},
      {SyntaxLanguage::Php, "$name = 1; # note",
       "Identifier[$name] Operator[=] Number[1] Operator[;] Comment[# note]"},
      {SyntaxLanguage::Php, "$ $a$b", "Identifier[$] Identifier[$a$b]"},
      {SyntaxLanguage::Php, "echo strlen($s)", "Keyword[echo] Function[strlen] Operator[(] Identifier[$s] Operator[)]"},
      {SyntaxLanguage::Php, "true", "Keyword[true]"},
      {SyntaxLanguage::TypeScript, "#!/usr/bin/env node\nlet x", "Preprocessor[#!/usr/bin/env node] Keyword[let] Identifier[x]"},
      {SyntaxLanguage::TypeScript, "`a ${b}\nc` d", "String[`a ${b}\\nc`] Identifier[d]"},
      {SyntaxLanguage::TypeScript, "x = undefined as T",
       "Identifier[x] Operator[=] Constant[undefined] Keyword[as] Identifier[T]"},
      {SyntaxLanguage::Go, "`raw`", "Identifier[raw]"},  // backticks are TypeScript's only
      {SyntaxLanguage::Go, "/* open", "Comment[/* open]"},
      {SyntaxLanguage::Swift, "'c' \"s\"", "Character['c'] String[\"s\"]"},
  };
  for (const TokenCase& c : cases) ExpectTokens(c);
}

}  // namespace
}  // namespace Tarnwell
