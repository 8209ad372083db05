// FtpConnection without a server: URLs, the settings check and the listing parser.
#include "sources/ftp_connection.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::LogCapture;

// The credentials are distinct strings, so the tests can search URLs and logs for them.
FtpConnectionSettings Settings(int32_t port, bool tls, bool sftp) {
  FtpConnectionSettings settings;
  settings.host = "H";
  settings.port = port;
  settings.userName = "alice";
  settings.password = "s3cret";
  settings.useTls = tls;
  settings.isSftp = sftp;
  return settings;
}

TEST(FtpConnectionTest, BuildsUrlsWithoutCredentials) {
  struct Case {
    int32_t port;
    bool tls, sftp;
    std::string url;
  };
  // The default port is left out of the URL: 21 for FTP, 22 for SFTP, or 990 with TLS, which also
  // switches the scheme to ftps. A port of 0 counts as the default. TLS on any other port keeps
  // the ftp scheme, and SFTP ignores useTls.
  const Case cases[] = {
      {21, false, false, "ftp://H/pub"},   {0, false, false, "ftp://H/pub"},
      {2121, false, false, "ftp://H:2121/pub"},
      {21, true, false, "ftp://H/pub"},     // explicit FTPS on the user's port
      {2121, true, false, "ftp://H:2121/pub"},
      {990, true, false, "ftps://H/pub"},   // implicit FTPS
      {990, false, false, "ftp://H:990/pub"},
      {22, false, true, "sftp://H/pub"},    {0, false, true, "sftp://H/pub"},
      {22, true, true, "sftp://H/pub"},     {2222, false, true, "sftp://H:2222/pub"},
  };
  for (const Case& c : cases) {
    FtpConnection connection;
    connection.SetSettings(Settings(c.port, c.tls, c.sftp));
    EXPECT_EQ(connection.BuildUrl("/pub"), c.url) << c.port << c.tls << c.sftp;
    // A missing leading slash is added.
    EXPECT_EQ(connection.BuildUrl("pub"), c.url) << c.port << c.tls << c.sftp;
    // Neither the user name nor the password ever appears in a URL.
    EXPECT_EQ(connection.BuildUrl("/pub").find("alice"), std::string::npos);
    EXPECT_EQ(connection.BuildUrl("/pub").find("s3cret"), std::string::npos);
  }
  FtpConnection connection;
  connection.SetSettings(Settings(21, false, false));
  // An empty path adds no slash.
  EXPECT_EQ(connection.BuildUrl(""), "ftp://H");
  // Space, #, ? and % are percent-encoded in uppercase hex, while _, ~, ., - and / pass unchanged.
  EXPECT_EQ(connection.BuildUrl("/a b/c#d?e%f_g~h.i-j/"), "ftp://H/a%20b/c%23d%3Fe%25f_g~h.i-j/");
  FtpConnectionSettings ipv6 = Settings(2121, false, false);
  ipv6.host = "::1";
  connection.SetSettings(ipv6);
  // An IPv6 host is bracketed, so the port colon stays unambiguous.
  EXPECT_EQ(connection.BuildUrl("/x"), "ftp://[::1]:2121/x");
}

// Connect only validates the settings. It gives the error text through the pointer and logs a
// differently worded line.
TEST(FtpConnectionTest, ConnectChecksTheSettingsOnly) {
  LogCapture log;
  std::string error;
  FtpConnection noHost;
  noHost.SetSettings(FtpConnectionSettings{});
  EXPECT_FALSE(noHost.Connect(&error));
  EXPECT_EQ(error, "FTP host is empty");
  EXPECT_FALSE(noHost.IsConnected());
  EXPECT_TRUE(log.HasLine("ERROR", "FTP Connect failed: host is empty"));

  FtpConnection sftp;
  FtpConnectionSettings anonymousSftp = Settings(22, false, true);
  anonymousSftp.userName.clear();
  sftp.SetSettings(anonymousSftp);
  EXPECT_FALSE(sftp.Connect(&error));
  EXPECT_EQ(error, "SFTP requires a username");
  EXPECT_TRUE(log.HasLine("ERROR", "SFTP Connect failed: username is empty"));
  // A null error pointer is accepted.
  EXPECT_FALSE(sftp.Connect(nullptr));

  const std::string warning =
      "FTP connection to H will transmit credentials in plaintext. Enable FTPS (useTLS=true) or use SFTP to encrypt "
      "the connection.";
  FtpConnection tls;
  tls.SetSettings(Settings(21, true, false));
  EXPECT_TRUE(tls.Connect(nullptr));
  // With TLS on, no plaintext warning is logged.
  EXPECT_EQ(log.Count(warning), 0u);

  FtpConnection plain;
  plain.SetSettings(Settings(21, false, false));
  EXPECT_TRUE(plain.Connect(nullptr));
  // A second Connect returns true without checking again, so the warning appears once.
  EXPECT_TRUE(plain.Connect(nullptr));  // no second check
  EXPECT_TRUE(plain.IsConnected());
  EXPECT_EQ(log.Count(warning), 1u);
  EXPECT_TRUE(log.HasLine("WARNING", warning));
  // The password never reaches the log.
  EXPECT_EQ(log.Count("s3cret"), 0u);
}

TEST(FtpConnectionTest, TransfersNeedAConnect) {
  TestKit::ScopedTempDir dir;
  FtpConnection connection;
  connection.SetSettings(Settings(21, false, false));
  std::vector<FtpEntry> entries(1);
  std::string error;
  // Before Connect, transfers fail with the same message.
  EXPECT_FALSE(connection.ListDirectory("/", entries, true, &error));
  EXPECT_EQ(error, "Not connected to FTP server");
  // The output vector is left as it was.
  EXPECT_EQ(entries.size(), 1u);  // left as they were
  error.clear();
  EXPECT_FALSE(connection.DownloadFile("/x", dir / "x", &error));
  EXPECT_EQ(error, "Not connected to FTP server");
  // No local file is created.
  EXPECT_FALSE(std::filesystem::exists(dir / "x"));
}

TEST(FtpConnectionTest, ParsesUnixLongListingLines) {
  struct Case {
    std::string line;
    bool parsed;
    std::string name;
    bool isDirectory;
    int64_t size;
  };
  // A size that is not a number or overflows becomes 0, but the line still parses. Fields may be
  // separated by tabs, and whitespace before the name is trimmed while inner and trailing spaces
  // stay. Only a link line, marked by l, has its " -> target" part cut. A line with no name after
  // the time fails.
  const Case cases[] = {
      {"-rw-r--r--   1 ftp  ftp   1048576 Mar  5 14:07 my report.pdf", true, "my report.pdf", false, 1048576},
      {"drwxr-xr-x 2 ftp ftp 4096 Dec 31 2019 old", true, "old", true, 4096},
      {"-rw-r--r-- 1 ftp ftp - Dec 31 2019 nosize", true, "nosize", false, 0},
      {"-rw-r--r-- 1 ftp ftp 12x Dec 31 2019 badsize", true, "badsize", false, 0},
      {"-rw-r--r-- 1 ftp ftp 99999999999999999999 Dec 31 2019 huge", true, "huge", false, 0},
      {"-rw-r--r--\t1 ftp\tftp 7 Jan  1 10:00 \t  tabbed  name ", true, "tabbed  name ", false, 7},
      {"lrwxrwxrwx 1 ftp ftp 5 Jan  1 10:00 link -> a.txt", true, "link", false, 5},
      {"-rw-r--r-- 1 ftp ftp 3 Jan  1 10:00 not -> a link", true, "not -> a link", false, 3},
      {"total 12", false, "", false, 0},
      {"-rw-r--r-- 1 ftp ftp 3 Jan  1 10:00", false, "", false, 0},
      {"-rw-r--r-- 1 ftp ftp 3 Jan  1 10:00   ", false, "", false, 0},
      {"short", false, "", false, 0},
  };
  for (const Case& c : cases) {
    FtpEntry entry;
    entry.path = "untouched";
    ASSERT_EQ(FtpConnection::ParseListLine(c.line, entry), c.parsed) << c.line;
    if (!c.parsed) continue;
    EXPECT_EQ(entry.name, c.name) << c.line;
    EXPECT_EQ(entry.isDirectory, c.isDirectory) << c.line;
    EXPECT_EQ(entry.size, c.size) << c.line;
    // A successful parse clears path, so the caller must set it.
    EXPECT_EQ(entry.path, "");
  }
}

}  // namespace
}  // namespace Tarnwell
