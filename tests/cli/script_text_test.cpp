#include <gtest/gtest.h>

#include "cli/script_engine.h"

namespace Tarnwell {
namespace {

using Tokens = std::vector<std::string>;

TEST(ScriptTextTest, SplitLinesCutsCommentsAndTrailingBlanksAndKeepsLineNumbers) {
  EXPECT_EQ(ScriptEngine::SplitLines(""), Tokens{});
  EXPECT_EQ(ScriptEngine::SplitLines("Compare   # run it\r\n\n  log 'a # b'\t\nlast"),
            (Tokens{"Compare", "", "  log 'a", "last"}));
  EXPECT_EQ(ScriptEngine::SplitLines("# only\n\t \nx\n"), (Tokens{"", "", "x"}));
}

TEST(ScriptTextTest, TokensQuotesAndVariables) {
  const std::map<std::string, std::string> variables{{"name", "world"}, {"a", "x y"}, {"n_1", "v"}};
  struct Case {
    std::string line;
    Tokens tokens;
  };
  const Case cases[] = {
      {"log hello world", {"log", "hello", "world"}},
      {"  log\t\thello  ", {"log", "hello"}},
      {"log 'a", {"log", "a"}},  // what "log 'a # b'" leaves: the open quote's token is kept
      {"log 'ab'cd", {"log", "ab", "cd"}},  // a closing quote ends its token
      {"a'b c'd", {"ab c", "d"}},           // text before a quote stays in the token
      {"x '' \"\"", {"x", "", ""}},         // two quotes make an empty token
      {"say \"it's\" 'a \"b\"'", {"say", "it's", "a \"b\""}},
      {"log 'hello $name'", {"log", "hello world"}},
      {"log ${name}s", {"log", "worlds"}},
      {"log $names", {"log", "$names"}},  // the longest name is taken
      {"log $other ${other}", {"log", "$other", "$other"}},  // braces are not kept
      {"log $a", {"log", "x y"}},  // a value with a blank stays one token
      {"log ${name", {"log", "world"}},  // missing '}' is tolerated
      {"log $ $-x $n_1.txt", {"log", "$", "$-x", "v.txt"}},
      {"log \\$name", {"log", "\\world"}},  // no escape character
  };
  for (const Case& c : cases) EXPECT_EQ(ScriptEngine::Tokenize(c.line, variables), c.tokens) << c.line;

  // Values are not scanned again, and an empty-named variable stands for a lone '$'.
  EXPECT_EQ(ScriptEngine::SubstituteVariables("$v", {{"v", "$name"}, {"name", "no"}}), "$name");
  EXPECT_EQ(ScriptEngine::SubstituteVariables("a$", {{"", "!"}}), "a!");
}

TEST(ScriptTextTest, SourceSpecs) {
  SourceLocation github = ScriptEngine::ParseSourceSpec("github://acme/tools");
  EXPECT_EQ(github.type, GITHUB_REPO);
  EXPECT_EQ(github.owner, "acme");
  EXPECT_EQ(github.repo, "tools");
  EXPECT_EQ(github.branch, "main");
  EXPECT_EQ(github.location, "github://acme/tools");
  EXPECT_EQ(github.displayName, "github://acme/tools");
  EXPECT_TRUE(github.gitHubToken.empty());

  SourceLocation stable = ScriptEngine::ParseSourceSpec("github://acme/tools/sub@stable@x");
  EXPECT_EQ(stable.repo, "tools/sub");
  EXPECT_EQ(stable.branch, "stable@x");
  SourceLocation ownerOnly = ScriptEngine::ParseSourceSpec("github://acme");
  EXPECT_EQ(ownerOnly.owner, "acme");
  EXPECT_EQ(ownerOnly.repo, "");

  SourceLocation git = ScriptEngine::ParseSourceSpec("git://D:/work/repo@dev");
  EXPECT_EQ(git.type, GIT_REPO);
  EXPECT_EQ(git.gitRepoPath, "D:/work/repo");
  EXPECT_EQ(git.gitRef, "dev");
  EXPECT_EQ(git.gitRefKind, GIT_REF_BRANCH);
  EXPECT_EQ(git.location, "D:/work/repo");
  EXPECT_EQ(git.displayName, "git://D:/work/repo@dev");
  EXPECT_EQ(ScriptEngine::ParseSourceSpec("git:///srv/repo").gitRef, "HEAD");

  for (const std::string text : {"/data/a", "GitHub://acme/tools", "git:/x", ""}) {
    SourceLocation local = ScriptEngine::ParseSourceSpec(text);
    EXPECT_EQ(local.type, LOCAL_PATH) << text;
    EXPECT_EQ(local.location, text);
    EXPECT_EQ(local.displayName, text);
  }
}

}  // namespace
}  // namespace Tarnwell
