/*
 * Table-driven checks of the tokenizers for markup and data languages. Each case gives a language,
 * an input and the expected tokens written as Kind[text] pieces, with line feeds and carriage
 * returns escaped as \n and \r. ExpectTokens checks each case. The markup cases also go through
 * TokensAreSound directly. A span left open, such as a comment, runs to the end of the text as one
 * token.
 */
#include <gtest/gtest.h>

#include "presentation/syntax_highlighter.h"
#include "presentation/token_checks.h"

namespace Tarnwell {
namespace {

using TestKit::ExpectTokens;
using TestKit::TokenCase;

// Text outside tags is Plain, and touching tags merge into one Keyword, as with "</b></p>". A bare
// '<' opens a tag even when a space follows it, so "a < b" ends in a tag left open.
TEST(SyntaxDataTest, MarkupTokensCoverEveryByte) {
  const SyntaxLanguage html = SyntaxLanguage::Html;
  const TokenCase cases[] = {
      {html, "", ""},
      {html, "<p class=x>Hi <b>there</b></p>",
       "Keyword[<p class=x>] Plain[Hi ] Keyword[<b>] Plain[there] Keyword[</b></p>]"},
      {html, "  <br/>", "Plain[  ] Keyword[<br/>]"},
      {html, "a < b", "Plain[a ] Keyword[< b]"},
      {html, "a < b > c", "Plain[a ] Keyword[< b >] Plain[ c]"},
      {html, "<!-- c --> text", "Comment[<!-- c -->] Plain[ text]"},
      {html, "<!-- a\nb\nc\n-->", "Comment[<!-- a\\nb\\nc\\n-->]"},
      {html, "<!-- open", "Comment[<!-- open]"},
      {html, "</p>\n<i\nx=\"1\">", "Keyword[</p>] Plain[\\n] Keyword[<i\\nx=\"1\">]"},
      {SyntaxLanguage::Xml, "<?xml version=\"1.0\"?>\n<a/>", "Keyword[<?xml version=\"1.0\"?>] Plain[\\n] Keyword[<a/>]"},
      {SyntaxLanguage::Xml, "<!--->", "Comment[<!--->]"},  // the closer never shares the opener's bytes
  };
  for (const TokenCase& c : cases) {
    ExpectTokens(c);
    // The last argument true also demands that the tokens cover every byte of the text. Plain text
    // between tags is therefore a token of its own and never a gap.
    EXPECT_TRUE(TestKit::TokensAreSound(c.text, SyntaxHighlighter::TokenizeLine(c.text, c.language), true)) << c.text;
  }
}

// JSON literals match as a prefix, so "truex" still gives Constant[true], while "nul" is all
// Operator and a lone '-' is a Number. SQL keywords are case-sensitive, so "Select" and "grant"
// are Identifiers. '@' and '#' fall into no token.
TEST(SyntaxDataTest, RulesOfJsonAndSql) {
  const SyntaxLanguage json = SyntaxLanguage::Json;
  const SyntaxLanguage sql = SyntaxLanguage::Sql;
  const TokenCase cases[] = {
      {json, "{\"a\": 1}", "Operator[{] String[\"a\"] Operator[:] Number[1] Operator[}]"},
      {json, "-2.5e3", "Number[-2.5e3]"},
      {json, "truex", "Constant[true] Operator[x]"},
      {json, "-", "Number[-]"},
      {json, "nul", "Operator[nul]"},
      {json, "[false,null]", "Operator[[] Constant[false] Operator[,] Constant[null] Operator[]]"},
      {json, "\"a\\\"b\" \"open", "String[\"a\\\"b\"] String[\"open]"},
      {sql, "SELECT name FROM t WHERE id = 1; -- all",
       "Keyword[SELECT] Identifier[name] Keyword[FROM] Identifier[t] Keyword[WHERE] Identifier[id] Operator[=] "
       "Number[1] Operator[;] Comment[-- all]"},
      {sql, "select Select grant GRANT", "Keyword[select] Identifier[Select] Identifier[grant] Keyword[GRANT]"},
      {sql, "'it''s'", "String['it''s']"},
      {sql, "@var", "Identifier[var]"},
      {sql, "/* a\nb */ \"T\"", "Comment[/* a\\nb */] String[\"T\"]"},
      {sql, "x#y", "Identifier[x] Identifier[y]"},
  };
  for (const TokenCase& c : cases) ExpectTokens(c);
}

// A key is the text before a colon, trailing blanks included, and a later colon starts another
// key. "12:30", however, gives two Numbers. After the last colon the value is Plain, comments
// included, unless it is a listed constant. A carriage return spoils that match, as "Yes\r" shows.
TEST(SyntaxDataTest, RulesOfYaml) {
  const SyntaxLanguage yaml = SyntaxLanguage::Yaml;
  const TokenCase cases[] = {
      {yaml, "key: value # note", "Keyword[key] Operator[:] Plain[value # note]"},
      {yaml, "a: b: c", "Keyword[a] Operator[:] Keyword[b] Operator[:] Plain[c]"},
      {yaml, "  - name: x", "Operator[-] Keyword[name] Operator[:] Plain[x]"},
      {yaml, "-x", "Plain[-x]"},
      {yaml, "-", "Operator[-]"},
      {yaml, "-\nx", "Operator[-] Plain[x]"},
      {yaml, "key : v", "Keyword[key ] Operator[:] Plain[v]"},
      {yaml, "enabled: Yes", "Keyword[enabled] Operator[:] Constant[Yes]"},
      {yaml, "enabled: Yes\r\nx: NULL", "Keyword[enabled] Operator[:] Plain[Yes\\r] Keyword[x] Operator[:] Constant[NULL]"},
      {yaml, "a: no\nb: false", "Keyword[a] Operator[:] Constant[no] Keyword[b] Operator[:] Constant[false]"},
      {yaml, "---\n...", "Keyword[---] Keyword[...]"},
      {yaml, "t: 12:30", "Keyword[t] Operator[:] Number[12] Number[30]"},
      {yaml, "# c\n\"q\": 'v'", "Comment[# c] String[\"q\"] String['v']"},
      {yaml, "[a, b]", "Plain[a, b]]"},
      {yaml, "key:", "Keyword[key] Operator[:]"},
  };
  for (const TokenCase& c : cases) ExpectTokens(c);
}

// A line opening with '[' is one Preprocessor token up to the line end, its comment included.
// After '=' the value is Plain with any ';' text, except a number, whose comment becomes its own
// token. Blanks before a line feed are dropped, but not before "\r". A TOML quoted key leaves its
// '=' untaken.
TEST(SyntaxDataTest, RulesOfIniAndToml) {
  const SyntaxLanguage ini = SyntaxLanguage::Ini;
  const SyntaxLanguage toml = SyntaxLanguage::Toml;
  const TokenCase cases[] = {
      {ini, "[section] ; c", "Preprocessor[[section] ; c]"},
      {ini, "name = value ; c", "Keyword[name] Operator[=] Plain[value ; c]"},
      {ini, "count=5 ; c", "Keyword[count] Operator[=] Number[5] Comment[; c]"},
      {ini, "key\t= v", "Keyword[key\t] Operator[=] Plain[v]"},
      {ini, "a = b = c", "Keyword[a] Operator[=] Keyword[b] Operator[=] Plain[c]"},
      {ini, "value   \nnext", "Plain[value] Plain[next]"},
      {ini, "value \r\n", "Plain[value \\r]"},
      {ini, "# c\n; d", "Comment[# c] Comment[; d]"},
      {toml, "ports = [80, 443]", "Keyword[ports] Operator[=] Preprocessor[[80, 443]]"},
      {toml, "date = 1979-05-27", "Keyword[date] Operator[=] Number[1979] Plain[-05-27]"},
      {toml, "\"quoted key\" = 1", "String[\"quoted key\"] Number[1]"},
      {toml, "s = 'lit'", "Keyword[s] Operator[=] String['lit']"},
  };
  for (const TokenCase& c : cases) ExpectTokens(c);
}

}  // namespace
}  // namespace Tarnwell
