/*
 * Table-driven checks of how the highlighter splits one-line snippets of scripting languages into
 * tokens. Each row names a language, an input, and the expected summary, written as
 * space-separated Kind[text] entries with newlines in token text shown as \n. ExpectTokens
 * compares that summary and also checks that the spans are sound and that the callback scanner
 * reports the same spans. The rows record exact current output, including where a construct is
 * split into several tokens or left unrecognised, so any change to a language rule shows up as a
 * mismatch.
 */
#include <gtest/gtest.h>

#include "presentation/syntax_highlighter.h"
#include "presentation/token_checks.h"

namespace Tarnwell {
namespace {

using TestKit::ExpectTokens;
using TestKit::TokenCase;

// Python rows show that a triple-quoted string keeps its embedded newline inside one String token
// and, when unclosed, runs to the end of the text. An empty input must give no tokens at all,
// which gives the summary "".
TEST(SyntaxScriptsTest, RulesOfPythonAndJavaScript) {
  const SyntaxLanguage py = SyntaxLanguage::Python;
  const SyntaxLanguage js = SyntaxLanguage::JavaScript;
  // JavaScript rows show template literals spanning a newline as one String, line and block
  // comments as separate Comment tokens, and no regex literal: "/x+/g" becomes operators and
  // identifiers.
  const TokenCase cases[] = {
      {py, "", ""},
      {py, "def f(x):", "Keyword[def] Identifier[f] Operator[(] Identifier[x] Operator[):]"},
      {py, "x = None or True", "Identifier[x] Operator[=] Constant[None] Keyword[or] Constant[True]"},
      {py, "\"\"\"doc\nmore\"\"\" x", "String[\"\"\"doc\\nmore\"\"\"] Identifier[x]"},
      {py, "\"\"\"open\nto the end", "String[\"\"\"open\\nto the end]"},
      {py, "'''abc'''", "String['''abc''']"},  // three apostrophes have no rule
      {py, "f\"{x}\"", "Identifier[f] String[\"{x}\"]"},
      {py, "@property\ndef", "Plain[@] Identifier[property] Keyword[def]"},
      {py, "print(1) # note", "Identifier[print] Operator[(] Number[1] Operator[)] Comment[# note]"},  // no Function
      {js, "$el = undefined;", "Identifier[$el] Operator[=] Constant[undefined] Operator[;]"},
      {js, "`a ${b}\nc`", "String[`a ${b}\\nc`]"},
      {js, "let x = NaN // c\n/* d */", "Keyword[let] Identifier[x] Operator[=] Constant[NaN] Comment[// c] Comment[/* d */]"},
      {js, "a = /x+/g", "Identifier[a] Operator[=] Operator[/] Identifier[x] Operator[+/] Identifier[g]"},
      {js, "f(1) # @", "Identifier[f] Operator[(] Number[1] Operator[)] Plain[#] Plain[@]"},
      {js, "async", "Identifier[async]"},
  };
  // Rows are checked independently, and a failure message carries the language number and the
  // input text.
  for (const TokenCase& c : cases) ExpectTokens(c);
}

// Ruby marks ":done" as a Constant and a call such as "foo(" as Function, while Perl keeps "my"
// and sigiled names such as "$x" and "%ENV" as Identifier.
TEST(SyntaxScriptsTest, RulesOfRubyLuaAndPerl) {
  const SyntaxLanguage rb = SyntaxLanguage::Ruby;
  const SyntaxLanguage lua = SyntaxLanguage::Lua;
  const SyntaxLanguage pl = SyntaxLanguage::Perl;
  // Lua block comments "--[[ ... ]]" may span lines and, when unclosed, run to the end of the
  // text, while "--" alone comments only to the end of its line.
  const TokenCase cases[] = {
      {rb, "puts :done", "Keyword[puts] Constant[:done]"},
      {rb, "A::B", "Identifier[A] Operator[:] Constant[:B]"},
      {rb, "@name = nil", "Identifier[name] Operator[=] Keyword[nil]"},
      {rb, "x = __FILE__ if defined?(y)",
       "Identifier[x] Operator[=] Constant[__FILE__] Keyword[if] Identifier[defined] Operator[?(] "
       "Identifier[y] Operator[)]"},
      {rb, "foo(1) # c", "Function[foo] Operator[(] Number[1] Operator[)] Comment[# c]"},
      {rb, "a ? b : c", "Identifier[a] Operator[?] Identifier[b] Operator[:] Identifier[c]"},
      {rb, "x:", "Identifier[x] Operator[:]"},
      {lua, "--[[ note ]] x = 1", "Comment[--[[ note ]]] Identifier[x] Operator[=] Number[1]"},
      {lua, "--[[ a\nb\n]] y", "Comment[--[[ a\\nb\\n]]] Identifier[y]"},
      {lua, "--[[ open", "Comment[--[[ open]"},
      {lua, "-- note\nlocal t", "Comment[-- note] Keyword[local] Identifier[t]"},
      {lua, "#t", "Comment[#t]"},
      {lua, "print(#t)", "Keyword[print] Operator[(] Comment[#t)]"},
      {lua, "f(nil)", "Function[f] Operator[(] Keyword[nil] Operator[)]"},
      {pl, "my $x = 10 % 3;", "Identifier[my] Identifier[$x] Operator[=] Number[10] Identifier[%] Number[3] Operator[;]"},
      {pl, "@ARGV %ENV", "Identifier[@ARGV] Identifier[%ENV]"},
      {pl, "print(nil) # c", "Function[print] Operator[(] Identifier[nil] Operator[)] Comment[# c]"},
      {pl, ":x", "Operator[:] Identifier[x]"},
      {rb, "--x", "Operator[--] Identifier[x]"},
  };
  // Every row goes through the same three checks as the other tests.
  for (const TokenCase& c : cases) ExpectTokens(c);
}

// Shell rows show that "${...}" is one Identifier that, when unclosed, runs across the newline to
// the end, that single-quoted strings may span lines, and that an apostrophe inside a word opens a
// string.
TEST(SyntaxScriptsTest, RulesOfShellAndPowerShell) {
  const SyntaxLanguage sh = SyntaxLanguage::Shell;
  const SyntaxLanguage ps = SyntaxLanguage::PowerShell;
  const TokenCase cases[] = {
      {sh, "echo ${HOME}/bin # done", "Keyword[echo] Identifier[${HOME}] Operator[/] Identifier[bin] Comment[# done]"},
      {sh, "x=\"$a ${b}\"", "Identifier[x] Operator[=] String[\"$a ${b}\"]"},
      {sh, "$?", "Identifier[$] Operator[?]"},
      {sh, "${open\nrest", "Identifier[${open\\nrest]"},
      {sh, "'a\\'b'", "String['a\\'b']"},
      {sh, "a#b", "Identifier[a] Comment[#b]"},
      {sh, "don't stop\nnow' x", "Identifier[don] String['t stop\\nnow'] Identifier[x]"},
      {sh, "if [ -f x ]; then fi", "Keyword[if] Operator[[] Operator[-] Identifier[f] Identifier[x] Operator[];] "
                                   "Keyword[then] Keyword[fi]"},
      {sh, "f() { `x` @", "Function[f] Operator[()] Operator[{] Identifier[x]"},
      {ps, "Get-ChildItem", "Identifier[Get] Operator[-] Identifier[ChildItem]"},
      {ps, "Where-Object", "Identifier[Where] Operator[-] Identifier[Object]"},  // never the listed keyword
      {ps, "param($p) foreach", "Keyword[param] Operator[(] Identifier[$p] Operator[)] Keyword[foreach]"},
  };
  // PowerShell rows show that hyphenated command names split into Identifier, Operator and
  // Identifier, so a hyphenated listed word is never a Keyword.
  for (const TokenCase& c : cases) ExpectTokens(c);
}

}  // namespace
}  // namespace Tarnwell
