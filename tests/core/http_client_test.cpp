/*
 * Tests HttpClient against a local Python test server that starts once per fixture: URL parsing,
 * stored headers, the exact request that is sent, body handling, redirects, downloads to file and
 * TLS trust. The server's /echo answer returns the request line, the header lines, a blank line
 * and the body it received, which lets the tests inspect what was sent. A failure comes back as an
 * HttpResponse with statusCode 0 and an error string that names the stage that failed. Any status
 * the server sends, 404 and 500 included, is an ordinary response. The HTTPS tests trust the test
 * CA only through the TARNWELL_CA_BUNDLE environment variable.
 */
#include "core/http_client.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/log_capture.h"
#include "support/test_server.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::LogCapture;
using TestKit::ReadFile;
using TestKit::ScopedEnv;
using TestKit::ScopedServerProcess;
using TestKit::ScopedTempDir;

// TARNWELL_SOURCE_DIR expands to a string literal, so adjacent literal concatenation yields the
// full script path at compile time.
const std::string kServerScript = TARNWELL_SOURCE_DIR "/tests/support/http_test_server.py";

std::string Bytes(size_t count) {
  std::string bytes(count, '\0');
  // A repeating pattern of 0 to 255 that includes zero bytes, so truncation at a NUL or any
  // changed byte shows up in the comparison.
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(i % 256);
  return bytes;
}

// The header lines of an /echo answer, after the request line and before the blank line.
std::vector<std::string> EchoedHeaders(const std::string& echo) {
  // The lines before the first blank line are the request line and the headers; dropping the first
  // line leaves only the headers.
  auto lines = TestKit::Lines(echo.substr(0, echo.find("\n\n")));
  lines.erase(lines.begin());
  return lines;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool HasHeaderNamed(const std::vector<std::string>& lines, const std::string& name) {
  for (const auto& line : lines)
    if (line.rfind(name + ":", 0) == 0) return true;
  return false;
}

TEST(HttpParseUrlTest, SplitsUrls) {
  LogCapture log;
  struct Case {
    std::string url, scheme, host, path;
    int port;
  };
  // The cases trace the rules. A missing scheme means https, and a missing path means "/". A port
  // of 0, a negative port or one out of range such as 70000 falls back to the scheme's default.
  // stoi skips the leading space and stops at "x", so " 81x" gives 81. The scheme keeps its case
  // but still selects 443, and any scheme other than https defaults to 80.
  const Case cases[] = {
      {"host.example/a/b", "https", "host.example", "/a/b", 443},
      {"http://h:8080/x", "http", "h", "/x", 8080},
      {"https://h:8443", "https", "h", "/", 8443},
      {"http://h", "http", "h", "/", 80},
      {"http://h:0/x", "http", "h", "/x", 80},
      {"http://h:70000/x", "http", "h", "/x", 80},
      {"http://h:-5/x", "http", "h", "/x", 80},
      {"http://h: 81x/q?a=b", "http", "h", "/q?a=b", 81},
      {"HTTPS://h/x", "HTTPS", "h", "/x", 443},
      {"http:///x y", "http", "", "/x y", 80},
      {"ftp://h/x", "ftp", "h", "/x", 80},
  };
  for (const auto& c : cases) {
    ParsedUrl parsed = HttpClient::ParseUrl(c.url);
    EXPECT_EQ(parsed.scheme, c.scheme) << c.url;
    EXPECT_EQ(parsed.host, c.host) << c.url;
    EXPECT_EQ(parsed.path, c.path) << c.url;
    EXPECT_EQ(parsed.port, c.port) << c.url;
  }
  // Ports that parse as numbers but fall outside the valid range go back to the default without
  // logging.
  EXPECT_EQ(log.Count("using default"), 0u);
}

TEST(HttpParseUrlTest, BadPortTextsAreLogged) {
  LogCapture log;
  EXPECT_EQ(HttpClient::ParseUrl("http://h:abc/x").port, 80);
  // stoi throws on text with no digits and on values beyond int. Each exception is logged with its
  // message, and the default port is used: 80 for http, 443 for https.
  EXPECT_EQ(1u, log.Count("] Invalid port number in URL, using default: stoi\n"));
  EXPECT_EQ(HttpClient::ParseUrl("https://h:99999999999/x").port, 443);
  EXPECT_EQ(1u, log.Count("] Port number out of range in URL, using default: stoi\n"));
}

TEST(HttpClientSettingsTest, DefaultsAndHeaderMap) {
  HttpClient client;
  EXPECT_TRUE(client.Headers().empty());
  client.SetHeader("B", "1");
  client.SetHeader("B", "2");
  client.SetHeader("A", "x");
  client.RemoveHeader("A");
  client.RemoveHeader("missing");
  // Setting a name again replaces its value, and removing an absent name does nothing.
  EXPECT_EQ(client.Headers(), (std::map<std::string, std::string>{{"B", "2"}}));
  client.ClearHeaders();
  EXPECT_TRUE(client.Headers().empty());
}

// A plain HTTP server for every test of the fixture.
class HttpClientTest : public ::testing::Test {
 protected:
  // Heap-allocated statics keep one temporary folder and one server process alive from the first
  // test of the suite to the last, instead of one per test.
  static void SetUpTestSuite() {
    dir_ = new ScopedTempDir;
    server_ = new ScopedServerProcess({"/usr/bin/python3", kServerScript, *dir_ / "port"}, *dir_ / "port");
  }
  static void TearDownTestSuite() {
    delete server_;
    delete dir_;
  }
  static std::string Url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(server_->Port()) + path; }

  static ScopedTempDir* dir_;
  static ScopedServerProcess* server_;
};
ScopedTempDir* HttpClientTest::dir_ = nullptr;
ScopedServerProcess* HttpClientTest::server_ = nullptr;

TEST_F(HttpClientTest, ErrorStatusIsAResponse) {
  HttpClient client;
  for (int status : {500, 404, 201}) {
    HttpResponse response = client.Get(Url("/status/" + std::to_string(status)));
    EXPECT_EQ(response.statusCode, status);
    EXPECT_EQ(response.body, "status " + std::to_string(status));
    EXPECT_EQ(response.error, "");
    EXPECT_TRUE(response.headers.empty());
  }
}

TEST_F(HttpClientTest, UnreachableServerAndBadHost) {
  HttpClient client;
  HttpResponse closed = client.Get("http://127.0.0.1:" + std::to_string(TestKit::UnusedLocalPort()) + "/x");
  EXPECT_EQ(closed.statusCode, 0);
  // Nothing listens on that port, so the failure comes when sending. The malformed hosts below
  // fail at connecting, which gives a different error text.
  EXPECT_EQ(closed.error, "Failed to send request");
  EXPECT_EQ(closed.body, "");
  for (const char* url : {"http:///x", "http://a@b/x", "http://a b/x"}) {
    HttpResponse bad = client.Get(url);
    EXPECT_EQ(bad.statusCode, 0) << url;
    EXPECT_EQ(bad.error, "Failed to connect to server") << url;
  }
}

TEST_F(HttpClientTest, LargeBodiesArriveWhole) {
  HttpClient client;
  HttpResponse response = client.Get(Url("/bytes/20000"));
  EXPECT_EQ(response.statusCode, 200);
  EXPECT_EQ(response.body, Bytes(20000));
  HttpResponse big = client.Get(Url("/bytes/3000000"));
  // 3,000,000 bytes checks that a body spanning many reads is assembled whole and in order.
  EXPECT_EQ(big.body.size(), 3000000u);
  EXPECT_EQ(big.body, Bytes(3000000));
}

TEST_F(HttpClientTest, HeaderBlockOrderAndToken) {
  HttpClient client;
  HttpResponse plain = client.Get(Url("/echo?q=1"));
  ASSERT_EQ(plain.statusCode, 200);
  EXPECT_EQ(plain.body.substr(0, plain.body.find('\n')), "GET /echo?q=1 HTTP/1.1");
  auto lines = EchoedHeaders(plain.body);
  EXPECT_TRUE(HasLine(lines, "User-Agent: Tarnwell/1.0"));
  EXPECT_FALSE(HasHeaderNamed(lines, "Authorization"));

  client.SetToken("t0k");
  client.SetUserAgent("Agent/2");
  client.SetHeader("B-Second", "2");
  client.SetHeader("A-First", "1");
  client.SetHeader("X-Empty", "");
  lines = EchoedHeaders(client.Get(Url("/echo")).body);
  std::vector<std::string> ours;
  for (const auto& line : lines)
    if (!HasLine({"Host", "Accept"}, line.substr(0, line.find(':')))) ours.push_back(line);
  // User-Agent and Authorization come first, then the custom headers in std::map order, A-First
  // before B-Second, whatever order they were set in. An empty value is still sent with its colon
  // and space.
  EXPECT_EQ(ours, (std::vector<std::string>{"User-Agent: Agent/2", "Authorization: token t0k", "A-First: 1",
                                            "B-Second: 2", "X-Empty: "}));

  client.SetToken("");
  EXPECT_FALSE(HasHeaderNamed(EchoedHeaders(client.Get(Url("/echo")).body), "Authorization"));
}

TEST_F(HttpClientTest, BodiesAndContentTypes) {
  HttpClient client;
  client.SetHeader("Content-Type", "text/plain");
  const std::string json = R"({"a":1})";
  HttpResponse post = client.PostJson(Url("/echo"), json);
  ASSERT_EQ(post.statusCode, 200);
  EXPECT_EQ(post.body.substr(0, post.body.find('\n')), "POST /echo HTTP/1.1");
  auto lines = EchoedHeaders(post.body);
  // PostJson sends application/json in place of the stored text/plain, and a Content-Length of 7
  // is the byte length of {"a":1}.
  EXPECT_TRUE(HasLine(lines, "Content-Type: application/json"));
  EXPECT_TRUE(HasLine(lines, "Content-Length: 7"));
  EXPECT_EQ(post.body.substr(post.body.find("\n\n") + 2), json);
  // After PostJson the stored header map holds no Content-Type, which is why the first Propfind
  // below sends none.
  EXPECT_EQ(client.Headers().count("Content-Type"), 0u);

  // A large body goes at once: no "Expect: 100-continue", bytes kept exactly.
  const std::string large = Bytes(20000);
  HttpResponse put = client.PutJson(Url("/echo"), large);
  EXPECT_EQ(put.body.substr(0, put.body.find('\n')), "PUT /echo HTTP/1.1");
  EXPECT_FALSE(HasHeaderNamed(EchoedHeaders(put.body), "Expect"));
  EXPECT_EQ(put.body.substr(put.body.find("\n\n") + 2), large);

  // Propfind sends no content type of its own; a caller's stays in force.
  HttpResponse bare = client.Propfind(Url("/echo"), "<x/>");
  EXPECT_EQ(bare.body.substr(0, bare.body.find('\n')), "PROPFIND /echo HTTP/1.1");
  EXPECT_FALSE(HasHeaderNamed(EchoedHeaders(bare.body), "Content-Type"));
  client.SetHeader("Content-Type", "application/xml");
  client.SetHeader("Depth", "1");
  HttpResponse dav = client.Propfind(Url("/echo"), "<x/>");
  lines = EchoedHeaders(dav.body);
  EXPECT_TRUE(HasLine(lines, "Content-Type: application/xml"));
  EXPECT_TRUE(HasLine(lines, "Depth: 1"));
  // Propfind passes the stored Content-Type and Depth through unchanged, and they stay stored for
  // later requests.
  EXPECT_EQ(dav.body.substr(dav.body.find("\n\n") + 2), "<x/>");
  EXPECT_EQ(client.Get(Url("/echo")).statusCode, 200);
  EXPECT_EQ(client.Headers().at("Content-Type"), "application/xml");
}

TEST_F(HttpClientTest, HeadersThatWouldSplitTheRequestAreRefused) {
  HttpClient client;
  // A CR/LF in a value would start a new header line; the request fails at opening, with status 0.
  client.SetHeader("X-Note", "a\r\nInjected: 1");
  HttpResponse response = client.Get(Url("/echo"));
  EXPECT_EQ(response.statusCode, 0);
  EXPECT_EQ(response.error, "Failed to open request");
  client.ClearHeaders();
  // A token containing a newline is refused the same way, and so is a header name that contains a
  // space.
  client.SetToken("t\nX-Other: y");
  EXPECT_EQ(client.Get(Url("/echo")).error, "Failed to open request");
  client.SetToken("fine");
  client.SetHeader("Bad Name", "v");
  EXPECT_EQ(client.Get(Url("/echo")).error, "Failed to open request");
}

TEST_F(HttpClientTest, TargetBytesAreEncoded) {
  HttpClient client;
  HttpResponse response = client.Get(Url("/echo/a b\xC3\xA9"));
  // The space becomes %20, and each byte of the non-ASCII sequence is percent-encoded in uppercase
  // hex.
  EXPECT_EQ(response.body.substr(0, response.body.find('\n')), "GET /echo/a%20b%C3%A9 HTTP/1.1");
}

TEST_F(HttpClientTest, RedirectsKeepTheTokenOnTheSameHostOnly) {
  HttpClient client;
  client.SetToken("secret");
  std::string port = std::to_string(server_->Port());
  HttpResponse same = client.Get(Url("/redirect?to=/echo"));
  ASSERT_EQ(same.statusCode, 200);
  EXPECT_TRUE(HasLine(EchoedHeaders(same.body), "Authorization: token secret"));

  HttpResponse other = client.Get(Url("/redirect?to=http://localhost:" + port + "/echo"));
  ASSERT_EQ(other.statusCode, 200);
  EXPECT_EQ(other.body.substr(0, other.body.find('\n')), "GET /echo HTTP/1.1");
  // localhost reaches the same server but is a different host name, so the redirect is followed
  // without the token.
  EXPECT_FALSE(HasHeaderNamed(EchoedHeaders(other.body), "Authorization"));

  HttpResponse loop = client.Get(Url("/loop/0"));
  EXPECT_EQ(loop.statusCode, 0);
  // An endless chain of redirects ends in a failure with an empty body, not in the last redirect
  // response.
  EXPECT_EQ(loop.error, "Failed to receive response");
  EXPECT_EQ(loop.body, "");
}

TEST_F(HttpClientTest, TransferCutShortIsAFailure) {
  HttpClient client;
  HttpResponse response = client.Get(Url("/cut"));
  EXPECT_EQ(response.statusCode, 0);
  EXPECT_EQ(response.error, "Failed to receive response");
  // A body that is cut short is not returned in part; the whole request fails.
  EXPECT_EQ(response.body, "");
}

TEST_F(HttpClientTest, DownloadToFileIsAtomic) {
  LogCapture log;
  HttpClient client;
  ScopedTempDir out;
  std::string target = out / "file.bin";
  ASSERT_TRUE(client.DownloadToFile(Url("/bytes/20000"), target));
  EXPECT_EQ(ReadFile(target), Bytes(20000));

  TestKit::WriteFile(target, "old");
  // A failed download leaves an existing target as it was.
  EXPECT_FALSE(client.DownloadToFile(Url("/status/404"), target));
  EXPECT_EQ(ReadFile(target), "old");
  EXPECT_FALSE(client.DownloadToFile(Url("/cut"), target));
  EXPECT_EQ(ReadFile(target), "old");
  EXPECT_FALSE(client.DownloadToFile(Url("/status/404"), out / "new.bin"));
  EXPECT_FALSE(std::filesystem::exists(out / "new.bin"));
  // A missing parent folder makes the write fail after the request itself succeeded; the download
  // does not create folders.
  EXPECT_FALSE(client.DownloadToFile(Url("/bytes/10"), out / "missing/dir/x.bin"));
  size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(out.Path())) entries += entry.exists();
  EXPECT_EQ(entries, 1u);  // no temp files are left behind

  // Both 404 downloads log their status with an empty error. The cut transfer logs status 0
  // together with its error text.
  EXPECT_EQ(2u, log.Count("] HTTP request failed for download: " + Url("/status/404") +
                          " (Status: 404, Error: )\n"));
  EXPECT_EQ(1u, log.Count("] HTTP request failed for download: " + Url("/cut") +
                          " (Status: 0, Error: Failed to receive response)\n"));
  EXPECT_EQ(1u, log.Count("] Failed to write downloaded content to file: " + (out / "missing/dir/x.bin")));
}

TEST_F(HttpClientTest, SlowDownloadThatKeepsSendingCompletes) {
  HttpClient client;
  ScopedTempDir out;
  ASSERT_TRUE(client.DownloadToFile(Url("/slow/30"), out / "slow.bin"));
  // 30 KiB of 's' arrive slowly but without a break, and the download still completes.
  EXPECT_EQ(ReadFile(out / "slow.bin"), std::string(30 * 1024, 's'));
}

// An HTTPS server with a certificate from a test CA, and a plain one beside it.
class HttpsClientTest : public HttpClientTest {
 protected:
  // Runs the base setup first, so dir_ exists for the certificates and the plain server runs
  // beside the TLS one. Teardown reverses this: the TLS server is deleted before the base removes
  // dir_.
  static void SetUpTestSuite() {
    HttpClientTest::SetUpTestSuite();
    certificates_ = TestKit::MakeTestCertificates(dir_->Path());
    tlsServer_ = new ScopedServerProcess({"/usr/bin/python3", kServerScript, *dir_ / "tls-port", certificates_.certFile,
                                          certificates_.keyFile},
                                         *dir_ / "tls-port");
  }
  static void TearDownTestSuite() {
    delete tlsServer_;
    HttpClientTest::TearDownTestSuite();
  }
  static std::string TlsUrl(const std::string& path, const std::string& scheme = "https://",
                            const std::string& host = "127.0.0.1") {
    return scheme + host + ":" + std::to_string(tlsServer_->Port()) + path;
  }

  static TestKit::TestCertificates certificates_;
  static ScopedServerProcess* tlsServer_;
};
TestKit::TestCertificates HttpsClientTest::certificates_;
ScopedServerProcess* HttpsClientTest::tlsServer_ = nullptr;

TEST_F(HttpsClientTest, TrustsTheSystemPlusTheExtraBundle) {
  HttpClient client;
  {
    // Without the bundle variable the test CA is not trusted, and the request fails at sending.
    ScopedEnv noBundle("TARNWELL_CA_BUNDLE", nullptr);
    HttpResponse untrusted = client.Get(TlsUrl("/status/200"));
    EXPECT_EQ(untrusted.statusCode, 0);
    EXPECT_EQ(untrusted.error, "Failed to send request");
  }
  ScopedEnv bundle("TARNWELL_CA_BUNDLE", certificates_.caFile.c_str());
  // With the bundle set, https, uppercase HTTPS and a URL with no scheme all reach the TLS server
  // and pass verification.
  for (const std::string& url : {TlsUrl("/bytes/20000"), TlsUrl("/bytes/20000", "HTTPS://"),
                                 TlsUrl("/bytes/20000", "")}) {
    HttpResponse response = client.Get(url);
    EXPECT_EQ(response.statusCode, 200) << url;
    EXPECT_EQ(response.body, Bytes(20000)) << url;
  }
  // The certificate names 127.0.0.1 only.
  EXPECT_EQ(client.Get(TlsUrl("/status/200", "https://", "localhost")).error, "Failed to send request");
}

TEST_F(HttpsClientTest, UnreadableBundleFailsTls) {
  ScopedEnv bundle("TARNWELL_CA_BUNDLE", (dir_->Path() + "/missing.pem").c_str());
  HttpClient client;
  // A bundle path that cannot be read makes TLS fail, while plain HTTP from the same client keeps
  // working.
  EXPECT_EQ(client.Get(TlsUrl("/status/200")).error, "Failed to send request");
  EXPECT_EQ(client.Get(Url("/status/200")).statusCode, 200);
}

TEST_F(HttpsClientTest, RedirectsFromHttpsStayOnHttps) {
  ScopedEnv bundle("TARNWELL_CA_BUNDLE", certificates_.caFile.c_str());
  HttpClient client;
  HttpResponse secure = client.Get(TlsUrl("/redirect?to=" + TlsUrl("/status/201")));
  EXPECT_EQ(secure.statusCode, 201);
  // A redirect from https down to http is refused, while one from http up to https is followed.
  HttpResponse down = client.Get(TlsUrl("/redirect?to=" + Url("/status/200")));
  EXPECT_EQ(down.statusCode, 0);
  EXPECT_EQ(down.error, "Failed to receive response");
  HttpResponse up = client.Get(Url("/redirect?to=" + TlsUrl("/status/202")));
  EXPECT_EQ(up.statusCode, 202);
}

}  // namespace
}  // namespace Tarnwell
