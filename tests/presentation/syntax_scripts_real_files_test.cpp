#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/atomic_file.h"
#include "presentation/syntax_highlighter.h"
#include "presentation/token_checks.h"

namespace Tarnwell {
namespace {

// Sorted files are read until this many bytes per kind, so the test stays quick; the first
// megabytes of each folder still hold hundreds of files.
constexpr size_t bytesPerKind = 3'000'000;

struct RealFiles {
  const char* kind;
  std::vector<const char*> folders;
  std::vector<SyntaxLanguage> languages;  // files whose names give one of these; empty: shell scripts
};

// Whether the first line of the file at path names sh, bash or dash; reads only that line, since
// most of /usr/bin is programs.
bool IsShellScript(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string firstLine;
  if (!std::getline(file, firstLine) || !firstLine.starts_with("#!")) return false;
  const std::string interpreter = firstLine.substr(0, firstLine.find(' ', firstLine.find_first_not_of("#! ")));
  for (const char* shell : {"/sh", "/bash", "/dash"})
    if (interpreter.ends_with(shell)) return true;
  return false;
}

// The language a real file is read as, or Unset when the file is not of the kind.
SyntaxLanguage LanguageOf(const RealFiles& kind, const std::string& path) {
  if (kind.languages.empty()) return IsShellScript(path) ? SyntaxLanguage::Shell : SyntaxLanguage::Unset;
  const SyntaxLanguage detected = SyntaxHighlighter::DetectLanguage(path);
  return std::find(kind.languages.begin(), kind.languages.end(), detected) != kind.languages.end()
             ? detected
             : SyntaxLanguage::Unset;
}

// Every family of scripts, data and markup over the files of this machine that are written in
// it, and each file also through one of the other families in turn, so that every rule meets
// real text it was not written for. Markup tokens must cover every byte, and ScanTokens must
// hand over the same tokens as TokenizeLine.
TEST(SyntaxScriptsRealFilesTest, TokensOfRealFilesKeepTheirInvariants) {
  const RealFiles kinds[] = {
      {"Python", {"/usr/lib/python3.11"}, {SyntaxLanguage::Python}},
      {"shell", {"/usr/bin"}, {}},
      {"Perl", {"/usr/share/perl", "/usr/share/perl5"}, {SyntaxLanguage::Perl}},
      {"HTML", {"/usr/share/doc"}, {SyntaxLanguage::Html}},
      {"JSON, YAML, TOML and INI",
       {"/etc", "/usr/share"},
       {SyntaxLanguage::Json, SyntaxLanguage::Yaml, SyntaxLanguage::Toml, SyntaxLanguage::Ini}},
  };
  const SyntaxLanguage others[] = {SyntaxLanguage::Python, SyntaxLanguage::JavaScript, SyntaxLanguage::Ruby,
                                   SyntaxLanguage::Lua,    SyntaxLanguage::Perl,       SyntaxLanguage::Shell,
                                   SyntaxLanguage::Html,   SyntaxLanguage::Json,       SyntaxLanguage::Sql,
                                   SyntaxLanguage::Yaml,   SyntaxLanguage::Ini};
  size_t checked = 0;
  for (const RealFiles& kind : kinds) {
    size_t bytes = 0, files = 0;
    for (const char* folder : kind.folders) {
      for (const std::string& path : TestKit::FilesBelow(folder)) {
        if (bytes >= bytesPerKind) break;
        const SyntaxLanguage own = LanguageOf(kind, path);
        std::string text;
        if (own == SyntaxLanguage::Unset || !ReadWholeFileBytes(path, text)) continue;
        const bool markup = own == SyntaxLanguage::Html;
        const std::vector<SyntaxToken> tokens = SyntaxHighlighter::TokenizeLine(text, own);
        ASSERT_TRUE(TestKit::TokensAreSound(text, tokens, markup)) << path;
        ASSERT_TRUE(TestKit::ScannedAsTokenized(text, own, tokens)) << path;
        const SyntaxLanguage other = others[checked % std::size(others)];
        ASSERT_TRUE(TestKit::TokensAreSound(text, SyntaxHighlighter::TokenizeLine(text, other),
                                            other == SyntaxLanguage::Html))
            << path << " as " << static_cast<int32_t>(other);
        bytes += text.size();
        ++files;
        ++checked;
      }
    }
    std::printf("%s: %zu files, %zu bytes\n", kind.kind, files, bytes);
  }
  if (checked == 0) GTEST_SKIP() << "none of the real files of the scripting, data and markup families is installed";
}

}  // namespace
}  // namespace Tarnwell
