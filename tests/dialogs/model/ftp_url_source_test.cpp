#include "dialogs/model/ftp_url_source.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

TEST(FtpUrlSourceTest, ReadsTheConnectionFieldsOfAnAddress) {
  struct Case {
    std::string text;
    int32_t type;
    bool useTls;
    std::string host;
    int32_t port;
    std::string user, password, remotePath, location;
  };
  const Case cases[] = {
      {"ftp://files.example/pub", FTP_SERVER, false, "files.example", 21, "", "", "/pub", "ftp://files.example/pub"},
      {"ftps://files.example:2121/a%20b/c?x#y", FTP_SERVER, true, "files.example", 2121, "", "", "/a b/c",
       "ftps://files.example:2121/a%20b/c?x#y"},
      {"sftp://alice@10.0.0.5/home/alice", SFTP_SERVER, false, "10.0.0.5", 22, "alice", "", "/home/alice",
       "sftp://10.0.0.5/home/alice"},
      {"ftp://bob:s%3Acret@host", FTP_SERVER, false, "host", 21, "bob", "s:cret", "", "ftp://host"},
      {"ftp://[::1]:2100/x", FTP_SERVER, false, "[::1]", 2100, "", "", "/x", "ftp://[::1]:2100/x"},
      {"ftp://[::1]/x", FTP_SERVER, false, "[::1]", 21, "", "", "/x", "ftp://[::1]/x"},
      {"ftp://host:99999/x", FTP_SERVER, false, "host:99999", 21, "", "", "/x", "ftp://host:99999/x"},
      {"FTP://host/x", FTP_SERVER, false, "", 21, "", "", "", "FTP://host/x"},
      {"host/x", FTP_SERVER, false, "", 21, "", "", "", "host/x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SourceLocation source = FtpSourceFromUrl(c.text);
    EXPECT_EQ(source.type, c.type);
    EXPECT_EQ(source.useTls, c.useTls);
    EXPECT_EQ(source.ftpHost, c.host);
    EXPECT_EQ(source.ftpPort, c.port);
    EXPECT_EQ(source.ftpUser, c.user);
    EXPECT_EQ(source.ftpPassword, c.password);
    EXPECT_EQ(source.ftpRemotePath, c.remotePath);
    EXPECT_EQ(source.location, c.location);
    EXPECT_EQ(source.displayName, "FTP: " + c.location);
    EXPECT_TRUE(source.passive);
  }
}

TEST(FtpUrlSourceTest, ShowsAnAddressWithoutUserInfo) {
  SourceLocation fromDialog;
  fromDialog.type = FTP_SERVER;
  fromDialog.location = "ftps://carol:pw@srv/data";
  EXPECT_EQ(ShownFtpText(fromDialog), "ftps://srv/data");

  SourceLocation fieldsOnly;
  fieldsOnly.type = SFTP_SERVER;
  fieldsOnly.ftpHost = "srv";
  fieldsOnly.ftpPort = 2222;
  fieldsOnly.ftpUser = "carol";
  fieldsOnly.ftpPassword = "pw";
  fieldsOnly.ftpRemotePath = "my dir";
  EXPECT_EQ(ShownFtpText(fieldsOnly), "sftp://srv:2222/my%20dir");
  // What is shown reads back as the same server and folder.
  SourceLocation reread = FtpSourceFromUrl(ShownFtpText(fieldsOnly));
  EXPECT_EQ(reread.ftpHost, "srv");
  EXPECT_EQ(reread.ftpPort, 2222);
  EXPECT_EQ(reread.ftpRemotePath, "/my dir");

  fieldsOnly.ftpHost.clear();
  EXPECT_EQ(ShownFtpText(fieldsOnly), "");
}

}  // namespace
}  // namespace Tarnwell
