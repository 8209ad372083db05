#include "cli/command_line_tokenizer.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

using Words = std::vector<std::string>;

TEST(CommandLineTokenizerTest, SplitsWordsAndQuotes) {
  const std::pair<std::string, Words> cases[] = {
      {"compare a b", {"compare", "a", "b"}},
      {" \t a\t\tb  ", {"a", "b"}},
      {R"("/My Dir/x" /y)", {"/My Dir/x", "/y"}},
      {R"("C:\Program Files\x" D:\y)", {R"(C:\Program Files\x)", R"(D:\y)"}},
      {R"("C:\dir\" tail)", {R"(C:\dir" tail)"}},  // backslash-quote does not close the word
      {R"("say \"hi\"")", {R"(say "hi")"}},
      {R"(ab"cd"ef)", {R"(ab"cd"ef)"}},  // quotes inside an unquoted word are ordinary
      {R"("ab"cd)", {"ab", "cd"}},       // text after a closing quote starts a new word
      {R"("")", {}},
      {R"(a "" b)", {"a", "b"}},
      {R"("open ended)", {"open ended"}},
      {R"("x\)", {R"(x\)"}},  // a final backslash is kept
      {R"("a\b")", {R"(a\b)"}},
      {"", {}},
  };
  for (const auto& [line, words] : cases) EXPECT_EQ(TokenizeCommandLine(line), words) << line;
}

}  // namespace
}  // namespace Tarnwell
