// Remote listings and transfers against hostile loopback servers: each ends within its
// bound with a clear error, or lists only what lies inside the source.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/http_client.h"
#include "engine/nway_comparison_engine.h"
#include "engine/progress_recorder.h"
#include "sources/ftp_file_provider.h"
#include "sources/s3_file_provider.h"
#include "sources/s3_location.h"
#include "sources/s3_test_server.h"
#include "sources/webdav_adapter.h"
#include "support/listed_paths.h"
#include "support/log_capture.h"
#include "support/private_user_folders.h"
#include "support/test_server.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using Clock = std::chrono::steady_clock;
using TestKit::LogCapture;
using TestKit::ProgressRecorder;
using TestKit::RelativePaths;
using TestKit::ScopedSetting;
using TestKit::ScopedServerProcess;

// The hostile servers are Python scripts under the source tree, launched with python3 for each
// fixture or test.
const std::string kHttpServer = TARNWELL_SOURCE_DIR "/tests/sources/hostile_http_server.py";
const std::string kFtpServer = TARNWELL_SOURCE_DIR "/tests/sources/hostile_ftp_server.py";

// A steady clock, so the time bounds are not thrown off by wall-clock changes.
double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Progress messages carry extra text around the error, so a substring match is used.
bool AnyContains(const std::vector<std::string>& messages, const std::string& text) {
  for (const std::string& message : messages)
    if (message.find(text) != std::string::npos) return true;
  return false;
}

// The display name equals the URL, because the entry-cap message quotes `share.location`.
SourceLocation WebDavSource(int port, const std::string& path) {
  SourceLocation source;
  source.type = WEBDAV;
  source.location = "http://127.0.0.1:" + std::to_string(port) + path;
  source.displayName = source.location;
  return source;
}

// An anonymous FTP source for the whole loopback tree.
SourceLocation FtpSource(int port) {
  SourceLocation source;
  source.type = FTP_SERVER;
  source.ftpHost = "127.0.0.1";
  source.ftpPort = port;
  source.ftpRemotePath = "/";
  source.displayName = "hostile ftp";
  return source;
}

// `dir_` is declared before `server_`, so the temp folder exists when the server is given its port
// file and outlives the server when the fixture is destroyed.
class HostileHttpTest : public ::testing::Test {
 protected:
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(server_.Port()) + path; }

  TestKit::ScopedTempDir dir_;
  // The port file path goes both to the script and to `ScopedServerProcess`, which supplies
  // `Port()` to the tests.
  ScopedServerProcess server_{{"python3", kHttpServer, dir_ / "port"}, dir_ / "port"};
};

TEST_F(HostileHttpTest, AnEndlessWebDavTreeStopsAtTheEntryCap) {
  // With a cap of 60, the endless tree must end with an empty list and an error that names the
  // setting, not a partial listing.
  ScopedSetting cap("Remote/MaxListedEntries", "60");
  ProgressRecorder progress;
  WebDavAdapter provider("", "");
  const SourceLocation share = WebDavSource(server_.Port(), "/fanout/");
  EXPECT_TRUE(provider.ListFiles(share, ScanOptions{}, progress.Callback()).empty());
  EXPECT_TRUE(AnyContains(progress.Messages(), "ERROR: WebDAV: the listing of " + share.location +
                                                   " stopped after 60 entries (setting Remote/MaxListedEntries)"));
}

TEST_F(HostileHttpTest, ACancelStopsAnEndlessWalkWithinItsBound) {
  TestKit::ScopedTempDir local;
  TestKit::WriteFile(local / "a.txt", "a");
  SourceLocation folder;
  folder.type = LOCAL_PATH;
  folder.location = local.Path();
  struct Case {
    const char* name;
    SourceLocation remote;
  };
  ScopedServerProcess ftp({"python3", kFtpServer, dir_ / "ftp-port", "fanout"}, dir_ / "ftp-port");
  // The same cancel check runs against the WebDAV fanout and an FTP server started in fanout mode.
  for (const Case& run : {Case{"webdav", WebDavSource(server_.Port(), "/fanout/")}, Case{"ftp", FtpSource(ftp.Port())}}) {
    SCOPED_TRACE(run.name);
    // The engine polls this flag; the thread sets it after 1 s.
    std::atomic<char> cancel{0};
    // Default options keep alignment on, so the cancel must also cut short the second listing
    // pass.
    ComparisonOptions options;  // smart alignment lists the sources again, also under the cancel
    std::thread canceller([&cancel] {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      cancel = 1;
    });
    const Clock::time_point start = Clock::now();
    NWayComparisonEngine engine;
    engine.RunNWayComparison({folder, run.remote}, options, nullptr, &cancel);
    const double seconds = SecondsSince(start);
    canceller.join();
    // Cancelled at 1 s, the whole run must end within 2 s more.
    EXPECT_LT(seconds, 3.0);
  }
}

TEST_F(HostileHttpTest, ADripIsCutOffAndNamesTheHost) {
  // Low speed is limited to 2 s and the whole request to 3 s: "/drip" must trip the low-speed
  // limit and "/steady" the request limit.
  ScopedSetting lowSpeedTime("Remote/LowSpeedSeconds", "2");
  ScopedSetting wholeRequest("Remote/RequestTimeoutSeconds", "3");
  struct Case {
    const char* path;
    std::string expected;
  };
  for (const Case& limit : {Case{"/drip", "127.0.0.1 sent less than 1024 bytes per second for 2 seconds"},
                            Case{"/steady", "127.0.0.1 did not answer within 3 seconds"}}) {
    SCOPED_TRACE(limit.path);
    const Clock::time_point start = Clock::now();
    HttpResponse response = HttpClient().Get(Url(limit.path));
    // 6 s leaves slack above the 3-second request limit.
    EXPECT_LT(SecondsSince(start), 6.0);
    // Status 0 means no HTTP answer arrived, and the error must name the host and the limit that
    // was hit.
    EXPECT_EQ(response.statusCode, 0);
    EXPECT_EQ(response.error, "Failed to receive response: " + limit.expected);
  }
  // A file download has no whole-request limit, but the low-speed limit holds.
  const Clock::time_point start = Clock::now();
  // Under 5 s against the 2-second low-speed limit, with no partial file left behind.
  EXPECT_FALSE(HttpClient().DownloadToFile(Url("/drip"), dir_ / "drip.bin"));
  EXPECT_LT(SecondsSince(start), 5.0);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "drip.bin"));
}

TEST_F(HostileHttpTest, AnOversizeAnswerIsRefusedButDownloadsAreNotCapped) {
  // The cap applies to answers kept in memory: the 200000 listing must fail while the 99000
  // PROPFIND still gets 207.
  ScopedSetting cap("Remote/MaxResponseBytes", "100000");
  WebDavAdapter provider("", "");
  ProgressRecorder progress;
  EXPECT_TRUE(provider.ListFiles(WebDavSource(server_.Port(), "/bigdav/200000"), ScanOptions{}, progress.Callback())
                  .empty());
  EXPECT_TRUE(AnyContains(progress.Messages(), "the answer from 127.0.0.1 exceeds 100000 bytes"));
  EXPECT_EQ(HttpClient().Propfind(Url("/bigdav/99000"), "").statusCode, 207);

  // Downloads written to a file are not capped: 300000 and 200000 bytes both arrive in full
  // despite the 100000 cap.
  ASSERT_TRUE(HttpClient().DownloadToFile(Url("/bytes/300000"), dir_ / "big.bin"));
  EXPECT_EQ(std::filesystem::file_size(dir_ / "big.bin"), 300000u);
  HttpResponse posted = HttpClient().FetchToFile("POST", Url("/bytes/200000"), "", dir_ / "posted.bin");
  EXPECT_EQ(posted.statusCode, 200);
  EXPECT_EQ(std::filesystem::file_size(dir_ / "posted.bin"), 200000u);
}

TEST_F(HostileHttpTest, WebDavListsOnlyHrefsInsideTheShare) {
  LogCapture log;
  WebDavAdapter provider("", "");
  const SourceLocation share = WebDavSource(server_.Port(), "/escape/");
  std::vector<FileInfo> files = provider.ListFiles(share, ScanOptions{}, nullptr);
  // Compared as a vector, so the listing order counts as well.
  EXPECT_EQ(RelativePaths(files), (std::vector<std::string>{"ok.txt", "full.txt"}));
  // Each href escaping the share must be skipped and logged: through "..", through encoded "..",
  // by an absolute path, by another host, or by an encoded slash.
  for (const char* outside : {"/escape/../../EVIL", "/escape/sub/%2e%2e/%2e%2e/EVIL2", "/EVIL3",
                              "http://evil.invalid/escape/EVIL4", "/escape/a%2fb"})
    EXPECT_TRUE(log.HasLine("WARNING", std::string("WebDAV: skipped ") + outside)) << outside;
}

TEST(HostileFtpTest, AnEndlessFtpTreeStopsAtTheEntryCap) {
  TestKit::ScopedTempDir dir;
  ScopedServerProcess server({"python3", kFtpServer, dir / "port", "fanout"}, dir / "port");
  ScopedSetting cap("Remote/MaxListedEntries", "60");
  ProgressRecorder progress;
  // The FTP provider keeps its downloads in the given cache folder.
  FtpFileProvider provider(dir / "cache");
  EXPECT_TRUE(provider.ListFiles(FtpSource(server.Port()), ScanOptions{}, progress.Callback()).empty());
  EXPECT_TRUE(AnyContains(progress.Messages(), "stopped after 60 entries (setting Remote/MaxListedEntries)"));
}

TEST(HostileFtpTest, AnOversizeListingIsRefused) {
  TestKit::ScopedTempDir dir;
  // The server is started in "big" mode with 300000, against a cap of 100000.
  ScopedServerProcess server({"python3", kFtpServer, dir / "port", "big", "300000"}, dir / "port");
  ScopedSetting cap("Remote/MaxResponseBytes", "100000");
  ProgressRecorder progress;
  FtpFileProvider provider(dir / "cache");
  EXPECT_TRUE(provider.ListFiles(FtpSource(server.Port()), ScanOptions{}, progress.Callback()).empty());
  EXPECT_TRUE(AnyContains(progress.Messages(), "the answer from 127.0.0.1 exceeds 100000 bytes"));
}

TEST(HostileS3Test, KeysOutsideThePrefixAreSkipped) {
  TestKit::ScopedTempDir dir;
  // The server speaks TLS with test certificates; the CA bundle variable lets the client trust
  // them, and the domain setting routes S3 requests to the loopback port.
  TestKit::TestCertificates certificates =
      TestKit::MakeTestCertificates(dir.Path(), TestKit::S3EndpointCertificateNames());
  ScopedServerProcess server({"python3", kHttpServer, dir / "port", certificates.certFile, certificates.keyFile},
                             dir / "port");
  TestKit::ScopedEnv caBundle("TARNWELL_CA_BUNDLE", certificates.caFile.c_str());
  ScopedSetting domain(kS3ServiceDomainSetting, "localhost:" + std::to_string(server.Port()));
  LogCapture log;
  // The prefix "pre" is matched as "pre/", as the warning shows.
  const SourceLocation source = MakeS3Location("s3://bucket/pre", "AKIDHOSTILE", "secret");
  S3FileProvider provider;
  std::vector<FileInfo> files = provider.ListFiles(source, ScanOptions{}, nullptr);
  EXPECT_EQ(RelativePaths(files), std::vector<std::string>{"good.txt"});
  EXPECT_TRUE(log.HasLine("WARNING", "S3Provider: skipped key outside the prefix \"pre/\": other/EVIL"));
  // The key kept in the listing must also download with its content.
  EXPECT_EQ(TestKit::ReadFile(provider.GetFilePath(source, "good.txt")), "good");
}

}  // namespace
}  // namespace Tarnwell
