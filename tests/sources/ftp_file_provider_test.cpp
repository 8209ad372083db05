// FtpFileProvider and its helpers where no server is needed: filters, identities, cache
// paths and the errors that stop before any transfer.
#include "sources/ftp_file_provider.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/source_key.h"
#include "sources/ftp_name_filter.h"
#include "sources/ftp_source_identity.h"
#include "sources/source_provider_factory.h"
#include "support/log_capture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::LogCapture;

// Tests the FTP provider pieces that need no server: name filtering with FtpNameFilter, the
// identity string and SourceKey that tell FTP sources apart, the connection settings SettingsFor
// derives from a SourceLocation, cache and remote path building, and the errors ListFiles and
// GetFilePath report before any transfer starts. FtpSource builds the shared base, an FTP or SFTP
// location at host "srv" with user, password and remote path set, and each test changes one field
// at a time from it. LogCapture records the log so tests can check the messages and that the
// password "pa55word" never appears in them.
SourceLocation FtpSource(int32_t type) {
  SourceLocation source;
  source.type = type;
  source.ftpHost = "srv";
  source.ftpPort = type == SFTP_SERVER ? 22 : 21;
  source.ftpUser = "alice";
  source.ftpPassword = "pa55word";
  source.ftpRemotePath = "/pub/data";
  return source;
}

// Arguments follow FilterRule's field order: pattern, then whether it is a regular expression,
// then whether it excludes.
FilterRule Rule(const std::string& pattern, bool isRegex, bool isExclude) { return FilterRule{pattern, isRegex, isExclude}; }

// Every case runs its rules over the same four names and lists the names expected to pass, in
// input order.
TEST(FtpNameFilterTest, TestsNamesOnly) {
  struct Case {
    std::vector<FilterRule> rules;
    std::vector<std::string> kept;
  };
  const std::vector<std::string> names = {"a.txt", "notes.TXT", "a.txt.bak", "readme.md"};
  const Case cases[] = {
      {{}, names},
      {{Rule("*.txt", false, false)}, {"a.txt", "notes.TXT"}},
      {{Rule("txt", true, false)}, {"a.txt", "notes.TXT", "a.txt.bak"}},  // a search, not a whole match
      {{Rule("^a\\.", true, false)}, {"a.txt", "a.txt.bak"}},
      {{Rule("docs/*", false, false)}, {}},
      {{Rule("*.txt", false, false), Rule("a*", false, true)}, {"notes.TXT"}},  // exclude wins
      {{Rule("*.bak", false, true)}, {"a.txt", "notes.TXT", "readme.md"}},
      {{Rule("(", true, false)}, {}},
      {{Rule("(", true, true)}, names},
  };
  for (const Case& c : cases) {
    FtpNameFilter filter(c.rules);
    std::vector<std::string> kept;
    for (const std::string& name : names)
      if (filter.Passes(name)) kept.push_back(name);
    // The first rule's pattern is printed so that a failing case can be found among the others.
    EXPECT_EQ(kept, c.kept) << (c.rules.empty() ? "no rules" : c.rules.front().pattern);
  }
}

// One filter is asked about two names, but the warning is logged once, so it is not repeated for
// each name tested.
TEST(FtpNameFilterTest, AnInvalidExpressionIsLoggedOncePerListing) {
  LogCapture log;
  FtpNameFilter filter({Rule("[unclosed", true, false)});
  EXPECT_FALSE(filter.Passes("a"));
  EXPECT_FALSE(filter.Passes("b"));
  EXPECT_EQ(log.Count("Invalid regex pattern: [unclosed"), 1u);
}

TEST(FtpSourceIdentityTest, TellsServersPortsKindsAndUsersApartWithoutThePassword) {
  SourceLocation base = FtpSource(FTP_SERVER);
  // The parts are the kind, then user@host, the port and the URL-encoded remote path, joined by
  // "_". The encoding turns "/pub/data" into "%2Fpub%2Fdata".
  EXPECT_EQ(FtpSourceIdentity(base), "ftp_alice@srv_21_%2Fpub%2Fdata");
  SourceLocation anonymous = base;
  anonymous.ftpUser.clear();
  // With no user the "alice@" part is left out entirely.
  EXPECT_EQ(FtpSourceIdentity(anonymous), "ftp_srv_21_%2Fpub%2Fdata");
  SourceLocation defaultPort = base;
  defaultPort.ftpPort = 0;
  // Port 0 means the kind's default, 21 here, so it gives the same identity as an explicit 21.
  EXPECT_EQ(FtpSourceIdentity(defaultPort), FtpSourceIdentity(base));

  // Eight sources that each differ from the base in one field (or both [7] fields) must give eight
  // distinct identities and eight distinct keys.
  std::vector<SourceLocation> distinct(8, base);
  distinct[1].ftpHost = "other";
  distinct[2].ftpPort = 2121;
  distinct[3].ftpUser = "bob";
  distinct[4].useTls = true;
  distinct[5] = FtpSource(SFTP_SERVER);
  // A path that holds the separator text "_21_" checks that the path's characters cannot blur into
  // the port part.
  distinct[6].ftpRemotePath = "/pub_21_/x";
  distinct[7].ftpHost = "srv_21_/pub";  // the same text as [6] if parts were joined unencoded
  distinct[7].ftpRemotePath = "/x";
  std::set<std::string> identities, keys;
  for (const SourceLocation& source : distinct) {
    identities.insert(FtpSourceIdentity(source));
    keys.insert(SourceKey(source));
    EXPECT_EQ(FtpSourceIdentity(source).find("pa55word"), std::string::npos);
    EXPECT_EQ(SourceKey(source).find("pa55word"), std::string::npos);
  }
  EXPECT_EQ(identities.size(), distinct.size());
  EXPECT_EQ(keys.size(), distinct.size());
  SourceLocation otherPassword = base;
  otherPassword.ftpPassword = "different";
  // The password is kept out of SourceKey, so a changed password still maps to the same key.
  EXPECT_EQ(SourceKey(otherPassword), SourceKey(base));
}

TEST(FtpFileProviderTest, SettingsFromTheSource) {
  FtpConnectionSettings sftp = FtpFileProvider::SettingsFor(FtpSource(SFTP_SERVER));
  EXPECT_TRUE(sftp.isSftp);
  EXPECT_EQ(sftp.port, 22);
  EXPECT_EQ(sftp.userName, "alice");
  EXPECT_EQ(sftp.password, "pa55word");
  // The timeout is not taken from the source; 30 seconds is what SettingsFor fills in.
  EXPECT_EQ(sftp.timeoutSeconds, 30);
  for (int32_t type : {FTP_SERVER, SFTP_SERVER}) {
    SourceLocation source = FtpSource(type);
    // Any port that is not positive falls back to the kind's default: 22 for SFTP, 21 for FTP.
    source.ftpPort = 0;
    EXPECT_EQ(FtpFileProvider::SettingsFor(source).port, type == SFTP_SERVER ? 22 : 21);
    source.ftpPort = -7;
    EXPECT_EQ(FtpFileProvider::SettingsFor(source).port, type == SFTP_SERVER ? 22 : 21);
  }
  SourceLocation tls = FtpSource(FTP_SERVER);
  tls.useTls = true;
  tls.passive = false;
  FtpConnectionSettings ftps = FtpFileProvider::SettingsFor(tls);
  EXPECT_TRUE(ftps.useTls);
  EXPECT_FALSE(ftps.passive);
  EXPECT_FALSE(ftps.isSftp);
}

TEST(FtpFileProviderTest, CachePathsAndRemotePaths) {
  LogCapture log;
  TestKit::ScopedTempDir dir;
  // Constructing the provider creates its cache folder straight away.
  FtpFileProvider provider(dir / "cache");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "cache"));
  SourceLocation source = FtpSource(FTP_SERVER);
  // A cached copy lives at the cache root, then the source identity, then the relative path.
  EXPECT_EQ(provider.CachePath(source, "sub/x.bin"),
            std::filesystem::path(dir / "cache") / "ftp_alice@srv_21_%2Fpub%2Fdata" / "sub/x.bin");
  // RemotePath joins with exactly one slash whether or not the remote path ends in one. An empty
  // remote path gives a path from the root.
  EXPECT_EQ(FtpFileProvider::RemotePath(source, "sub/x.bin"), "/pub/data/sub/x.bin");
  source.ftpRemotePath = "/pub/data/";
  EXPECT_EQ(FtpFileProvider::RemotePath(source, "sub/x.bin"), "/pub/data/sub/x.bin");
  source.ftpRemotePath.clear();
  EXPECT_EQ(FtpFileProvider::RemotePath(source, "x.bin"), "/x.bin");

  // ".." inside a name is allowed; only a whole ".." component is refused.
  EXPECT_FALSE(provider.CachePath(source, "a..b").empty());
  EXPECT_FALSE(provider.CachePath(source, "a.b").empty());
  // These are refused: parent steps written with "/" or "\", absolute paths, a backslash root, a
  // drive letter and the empty path. Each yields an empty path and a warning that names the input.
  for (const std::string refused : {"../x", "sub/../../x", "..\\x", "/etc/passwd", "\\x", "C:\\x", ""}) {
    EXPECT_TRUE(provider.CachePath(source, refused).empty()) << refused;
    EXPECT_TRUE(log.HasLine("WARNING", "FtpProvider: path traversal attempt blocked: " + refused)) << refused;
  }
}

TEST(FtpFileProviderTest, ErrorsBeforeAnyTransfer) {
  LogCapture log;
  TestKit::ScopedTempDir dir;
  FtpFileProvider provider(dir / "cache");
  std::vector<std::pair<std::string, int>> reports;
  auto progress = [&](const std::string& message, int percent) { reports.emplace_back(message, percent); };

  // A source built from a local folder is rejected because it is not an FTP server.
  SourceLocation local(dir.Path());
  EXPECT_TRUE(provider.ListFiles(local, ScanOptions{}, progress).empty());
  EXPECT_TRUE(log.HasLine("ERROR", "FTP connection failed: Source is not an FTP server"));

  SourceLocation noHost = FtpSource(FTP_SERVER);
  noHost.ftpHost.clear();
  EXPECT_TRUE(provider.ListFiles(noHost, ScanOptions{}, progress).empty());
  EXPECT_TRUE(log.HasLine("ERROR", "FTP connection failed: FTP host is empty"));
  // The failure also reaches the progress callback, with percent 0.
  EXPECT_EQ(reports.back(), std::make_pair(std::string("FTP connection failed: FTP host is empty"), 0));

  SourceLocation noUser = FtpSource(SFTP_SERVER);
  noUser.ftpUser.clear();
  EXPECT_TRUE(provider.ListFiles(noUser, ScanOptions{}, progress).empty());
  EXPECT_TRUE(log.HasLine("ERROR", "FTP connection failed: SFTP requires a username"));

  // A refused path ends as a failed download with no libcurl error logged, so the check happens
  // before any transfer is tried.
  EXPECT_EQ(provider.GetFilePath(FtpSource(FTP_SERVER), "../x"), "");
  EXPECT_TRUE(log.HasLine("WARNING", "FtpProvider: path traversal attempt blocked: ../x"));
  EXPECT_TRUE(log.HasLine("ERROR", "Failed to download FTP file: "));
  EXPECT_EQ(log.Count("libcurl operation failed"), 0u);
  EXPECT_EQ(log.Count("pa55word"), 0u);
}

TEST(FtpFileProviderTest, TheFactoryMakesItForBothKindsWithNothingBelowTheWorkingDirectory) {
  TestKit::ScopedTempDir dir;
  // The working directory is an empty temporary folder, so any file the providers created relative
  // to it would show there.
  TestKit::ScopedWorkingDirectory cwd(dir.Path());
  for (int32_t type : {FTP_SERVER, SFTP_SERVER}) {
    std::unique_ptr<ISourceProvider> provider = SourceProviderFactory::Create(FtpSource(type));
    EXPECT_EQ(provider->GetName(), "FtpFileProvider");
    EXPECT_TRUE(provider->CanCompareContent());
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));  // copies live in the process's temp folder
}

}  // namespace
}  // namespace Tarnwell
