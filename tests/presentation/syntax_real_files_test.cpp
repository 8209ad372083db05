#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "presentation/syntax_highlighter.h"
#include "presentation/token_checks.h"

namespace Tarnwell {
namespace {

// The C++ headers of g++ and wxWidgets as real input: every file through the C family, and
// through one of the C-like languages in turn, so that each rule meets real text.
TEST(SyntaxRealFilesTest, TokensOfTheSystemHeadersKeepTheirInvariants) {
  std::vector<std::string> files;
  for (const char* folder : {"/usr/include/c++/12", "/usr/include/wx-3.2"})
    for (std::string& file : TestKit::FilesBelow(folder)) files.push_back(std::move(file));
  if (files.empty()) GTEST_SKIP() << "neither /usr/include/c++/12 nor /usr/include/wx-3.2 is installed";

  const SyntaxLanguage cLike[] = {SyntaxLanguage::TypeScript, SyntaxLanguage::Go,   SyntaxLanguage::Rust,
                                  SyntaxLanguage::Kotlin,     SyntaxLanguage::Swift, SyntaxLanguage::Dart,
                                  SyntaxLanguage::Php};
  size_t tokenCount = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    std::string text;
    if (!ReadWholeFileBytes(files[i], text)) continue;
    const std::vector<SyntaxToken> cFamily = SyntaxHighlighter::TokenizeLine(text, SyntaxLanguage::Cpp);
    ASSERT_TRUE(TestKit::TokensAreSound(text, cFamily)) << files[i];
    const SyntaxLanguage other = cLike[i % std::size(cLike)];
    ASSERT_TRUE(TestKit::TokensAreSound(text, SyntaxHighlighter::TokenizeLine(text, other)))
        << files[i] << " as " << static_cast<int32_t>(other);
    tokenCount += cFamily.size();
  }
  EXPECT_GT(tokenCount, files.size());
}

}  // namespace
}  // namespace Tarnwell
