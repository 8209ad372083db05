// The WebDAV client against the loopback HTTP test server (plain http).
#include "sources/webdav_provider.h"

#include <gtest/gtest.h>

#include "engine/progress_recorder.h"
#include "support/log_capture.h"
#include "support/test_server.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::LogCapture;
using TestKit::ReadFile;

const std::string kServerScript = TARNWELL_SOURCE_DIR "/tests/support/http_test_server.py";

SourceLocation WebDavLocation(const std::string& url) {
  SourceLocation source;
  source.type = WEBDAV;
  source.location = url;
  return source;
}

class WebDavProviderTest : public ::testing::Test {
 protected:
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(server_.Port()) + path; }
  // The request lines the server echoed for a GET of /echo made by provider.
  std::vector<std::string> EchoedRequest(WebDavProvider& provider, const std::string& share) {
    std::string path = provider.GetFilePath(WebDavLocation(share), "echo");
    EXPECT_FALSE(path.empty());
    std::string echo = ReadFile(path);
    return TestKit::Lines(echo.substr(0, echo.find("\n\n")));
  }
  static bool HasLineStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const std::string& line : lines)
      if (line.starts_with(prefix)) return true;
    return false;
  }

  TestKit::ScopedTempDir dir_;
  TestKit::ScopedServerProcess server_{{"python3", kServerScript, dir_ / "port"}, dir_ / "port"};
};

TEST_F(WebDavProviderTest, SendsBasicAuthenticationAndWarnsOfPlaintext) {
  LogCapture log;
  WebDavProvider userOnly("user", "");
  std::vector<std::string> request = EchoedRequest(userOnly, Url("/"));
  EXPECT_EQ(request[0], "GET /echo HTTP/1.1");
  EXPECT_NE(std::find(request.begin(), request.end(), "Authorization: Basic dXNlcjo="), request.end());
  EchoedRequest(userOnly, Url("/"));
  EXPECT_EQ(log.Count("WebDAV connection to 127.0.0.1 will transmit credentials in plaintext."), 1u);

  WebDavProvider passwordOnly("", "unused password");
  EXPECT_FALSE(HasLineStartingWith(EchoedRequest(passwordOnly, Url("/")), "Authorization:"));

  // Credentials in the URL are sent as Basic authentication, never as part of the URL.
  WebDavProvider anonymous("", "");
  std::string share = "http://carol:pa%3Ass@127.0.0.1:" + std::to_string(server_.Port()) + "/";
  request = EchoedRequest(anonymous, share);
  EXPECT_EQ(request[0], "GET /echo HTTP/1.1");
  EXPECT_NE(std::find(request.begin(), request.end(), "Authorization: Basic Y2Fyb2w6cGE6c3M="), request.end());
  EXPECT_EQ(anonymous.GetFilePath(WebDavLocation(share), "missing"), "");
  EXPECT_TRUE(log.HasLine("WARNING", "WebDAV GET failed: " + Url("/missing")));
  EXPECT_EQ(log.Count("pa%3Ass"), 0u);
  EXPECT_EQ(log.Count("pa:ss"), 0u);
  EXPECT_EQ(log.Count("unused password"), 0u);
}

TEST_F(WebDavProviderTest, RefusesPathsThatLeaveTheCacheSilently) {
  LogCapture log;
  WebDavProvider provider("", "");
  for (const char* path : {"", "../echo", "a/../../echo", "/etc/passwd", "\\echo", "C:/echo", "a//echo", "./echo",
                           "a\\..\\echo"})
    EXPECT_EQ(provider.GetFilePath(WebDavLocation(Url("/")), path), "") << path;
  EXPECT_EQ(log.Text(), "");
}

TEST_F(WebDavProviderTest, TheWalkHasADepthLimitAndFailuresAreReported) {
  LogCapture log;
  WebDavProvider provider("", "");
  std::vector<FileInfo> files = provider.ListFiles(WebDavLocation(Url("/davloop/")), nullptr);
  ASSERT_EQ(files.size(), static_cast<size_t>(WebDavProvider::kMaxWalkDepth + 1));
  std::string expected = "f.txt";  // depth first: the deepest file comes first
  for (auto file = files.rbegin(); file != files.rend(); ++file) {
    EXPECT_EQ(file->relativePath, expected);
    EXPECT_EQ(file->name, "f.txt");
    EXPECT_EQ(file->size, 3);
    expected = "deeper/" + expected;
  }
  EXPECT_EQ(log.Count("folders deep and is not listed"), 1u);

  TestKit::ProgressRecorder progress;
  EXPECT_TRUE(provider.ListFiles(WebDavLocation(Url("/status/404")), progress.Callback()).empty());
  EXPECT_TRUE(log.HasLine("WARNING", "WebDAV PROPFIND failed: HTTP 404"));
  EXPECT_EQ(progress.Reports(), (std::vector<std::pair<std::string, int>>{{"Connecting to WebDAV...", 0},
                                                                          {"WebDAV PROPFIND failed: HTTP 404", 0},
                                                                          {"Done", 100}}));
}

TEST(WebDavFileUrlTest, EncodesSegmentsBelowTheShare) {
  EXPECT_EQ(WebDavProvider::BuildFileUrl(WebDavLocation("https://h/dav/"), "a b/c#?.txt"),
            "https://h/dav/a%20b/c%23%3F.txt");
  EXPECT_EQ(WebDavProvider::BuildFileUrl(WebDavLocation("https://u:p@h:8443/dav"), "100%.txt"),
            "https://h:8443/dav/100%25.txt");
}

}  // namespace
}  // namespace Tarnwell
