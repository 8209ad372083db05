// The token's form check and Test Connection against the loopback GitHub fake.
#include "dialogs/model/github_token_check.h"

#include <gtest/gtest.h>

#include "dialogs/model/github_docs_url.h"
#include "platform/ascii_text.h"
#include "sources/github_fake.h"
#include "support/private_user_folders.h"

namespace Tarnwell {
namespace {

using TestKit::GitHubFake;

TEST(GitHubTokenCheckTest, TheFormNeedsALengthAndAKnownPrefixOrFortyHexDigits) {
  const std::string hex40 = "0123456789abcdef0123456789ABCDEF01234567";
  struct Case {
    std::string token;
    bool valid;
  };
  const Case cases[] = {
      {"ghp_" + std::string(15, 'a'), false},  // 19 characters
      {"ghp_" + std::string(16, 'a'), true},   // 20
      {"github_pat_" + std::string(9, 'b'), true},
      {"github_pat_" + std::string(8, 'b'), false},
      {"GHP_" + std::string(16, 'a'), false},  // prefixes are case-sensitive
      {" ghp_" + std::string(16, 'a'), false},  // nothing is trimmed
      {AsciiLower(hex40), true},
      {AsciiUpper(hex40), true},
      {hex40.substr(0, 39), false},
      {hex40 + "0", false},
      {hex40.substr(0, 39) + "g", false},
      {std::string(40, 'z'), false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidTokenFormat(c.token), c.valid) << "'" << c.token << "'";

  EXPECT_EQ(TokenFormatProblem("")->text, "Please enter a token");
  EXPECT_EQ(TokenFormatProblem("ghp_short")->text, "Invalid token format");
  EXPECT_EQ(TokenFormatProblem("ghp_short")->colour, kTestFailedColour);
  EXPECT_FALSE(TokenFormatProblem(hex40));
}

class GitHubTokenTestAgainstTheFake : public ::testing::Test {
 protected:
  void SetUp() override {
    GitHubFake::Instance().ClearFaults();
    GitHubFake::Instance().ClearRequests();
  }
  void TearDown() override { GitHubFake::Instance().ClearFaults(); }
};

TEST_F(GitHubTokenTestAgainstTheFake, AnAcceptedTokenShowsItsRateLimitRemainingFirst) {
  const TokenStatus status = TestGitHubToken(TestKit::kSecretToken);
  EXPECT_EQ(status.text, "[OK] Connected! Rate limit: 4999/5000 requests remaining");
  EXPECT_EQ(status.colour, kTestPassedColour);
  const std::vector<std::string> expected = {"GET /api/user token " + TestKit::kSecretToken,
                                             "GET /api/rate_limit token " + TestKit::kSecretToken};
  EXPECT_EQ(GitHubFake::Instance().Requests(), expected);
}

TEST_F(GitHubTokenTestAgainstTheFake, ARefusedTokenOrAFailedRateQueryIsReported) {
  const TokenStatus refused = TestGitHubToken("ghp_unknownToken0123456789");
  EXPECT_EQ(refused.text, "[X] Authentication failed - invalid token");
  EXPECT_EQ(refused.colour, kTestFailedColour);
  EXPECT_EQ(GitHubFake::Instance().Requests().size(), 1u);  // no rate query after a refusal

  GitHubFake::Instance().SetFault("GET /api/rate_limit", 500);
  EXPECT_EQ(TestGitHubToken(TestKit::kSecretToken).text, "[OK] Connected! Rate limit: 0/0 requests remaining");

  GitHubFake::Instance().SetFault("GET /api/user", 0);  // the connection drops: unreachable
  EXPECT_EQ(TestGitHubToken(TestKit::kSecretToken).text, "[X] Authentication failed - invalid token");
}

TEST(GitHubDocsUrlTest, TheDocumentationHostIsASetting) {
  const std::string path = "/en/authentication/keeping-your-account-and-data-secure/creating-a-personal-access-token";
  EXPECT_EQ(GitHubTokenHelpUrl(), "https://docs.github.com" + path);
  TestKit::ScopedSetting docs(kGitHubDocsUrlSetting, "http://127.0.0.1:8080/");
  EXPECT_EQ(GitHubTokenHelpUrl(), "http://127.0.0.1:8080" + path);
}

}  // namespace
}  // namespace Tarnwell
