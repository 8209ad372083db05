#include "core/url_encoding.h"

#include <gtest/gtest.h>


namespace Tarnwell {
namespace {

TEST(UrlDecodingTest, PercentDecodeUndoesUriEncode) {
  const std::string texts[] = {"a b/c~d", "\xC3\xA9&100%", "", std::string("\0\xFF", 2)};
  for (const std::string& text : texts)
    EXPECT_EQ(PercentDecode(PercentEncode(text)), text);
  EXPECT_EQ(PercentDecode("a%2fb%2Fc+d"), "a/b/c+d");
  EXPECT_EQ(PercentDecode("100% %4 %zz %"), "100% %4 %zz %");
}

TEST(UrlDecodingTest, RemovesUserInformation) {
  struct Case {
    std::string url, stripped, user, password;
  };
  const Case cases[] = {
      {"https://alice:s%3Acret@host:8443/dav/", "https://host:8443/dav/", "alice", "s:cret"},
      {"http://bob@host/dav", "http://host/dav", "bob", ""},
      {"https://host/dav/a@b.txt", "https://host/dav/a@b.txt", "", ""},
      {"https://host", "https://host", "", ""},
      {"host/x", "host/x", "", ""},
      {"u:p@host/x", "host/x", "u", "p"},
      {"https://a@b@host/x?y@z", "https://host/x?y@z", "a@b", ""},
  };
  for (const Case& c : cases) {
    std::string user = "stale", password = "stale";
    EXPECT_EQ(RemoveUrlUserInfo(c.url, &user, &password), c.stripped) << c.url;
    EXPECT_EQ(user, c.user) << c.url;
    EXPECT_EQ(password, c.password) << c.url;
  }
}

}  // namespace
}  // namespace Tarnwell
