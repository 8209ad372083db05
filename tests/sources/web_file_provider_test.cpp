// The web-page source against pages served by python3's http.server on 127.0.0.1.
#include "sources/web_file_provider.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <thread>

#include "core/http_client.h"
#include "engine/nway_comparison_engine.h"
#include "engine/progress_recorder.h"
#include "sources/source_provider_factory.h"
#include "support/listed_paths.h"
#include "support/test_server.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::ReadFile;
using TestKit::RelativePaths;
using TestKit::ScopedEnv;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;
using Reports = std::vector<std::pair<std::string, int>>;

// The script is started with the site folder and a port file, and ScopedServerProcess receives the
// same port file.
const std::string kServerScript = TARNWELL_SOURCE_DIR "/tests/sources/web_page_server.py";

// Contains every byte value once, so copies must keep binary data, NUL and CR LF bytes included,
// unchanged.
std::string AllBytes() {
  std::string bytes;
  for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
  return bytes;
}

// The resources the root page links, as the server holds them.
const std::map<std::string, std::string>& RootResources() {
  // Keyed by path; the listing order the tests expect comes from the page, not from this map's
  // sorted order.
  static const std::map<std::string, std::string> files = {
      {"css/site.css", "body { color: #333; }\n"},
      {"img/favicon.ico", AllBytes()},
      {"js/app.js", "console.log('hi');\r\n"},
      {"img/logo.png", "\x89PNG\r\n\x1a\n" + AllBytes() + AllBytes()},
  };
  return files;
}

// Besides the four resources, the page links css/site.css and js/app.js a second time, once with a
// leading slash and once with ?v=3. It also has an upper-case HREF with blanks and single quotes,
// and foreign, mail, data and anchor links. The tests expect exactly four resources from it.
const char* kRootPage = R"(<!DOCTYPE html>
<html><head>
<link rel="stylesheet" href="/css/site.css">
<link rel="stylesheet" href="css/site.css">
<link rel="icon" HREF = 'img/favicon.ico'>
<script src="js/app.js"></script>
<script src="js/app.js?v=3"></script>
</head><body>
<img src="img/logo.png" alt="logo">
<a href="page.html#top">top</a> <a href="style.css?v=3">styled</a>
<a href="//cdn.example.com/lib.js">cdn</a>
<a href="http://example.com/a.css">a</a> <a href="https://example.com/b.css">b</a>
<a href="mailto:someone@example.com">mail</a>
<img src="data:image/png;base64,iVBORw0KGgo=">
<a href="about">about</a>
</body></html>
)";

// Links that would leave the temp folder, one that is not found, one that only looks like a
// foreign link, and one with capitals.
const char* kTrickyPage = R"(<html><body>
<a href="../css/site.css">up</a> <a href="/../js/app.js">up again</a>
<a href="C:\evil.css">drive</a> <a href="\evil.css">backslash</a> <a href="css\..\..\evil.css">mixed</a>
<img src="IMG/Logo.PNG"> <script src="missing.js"></script> <a href="HTTP://EXAMPLE.COM/up.css">caps</a>
</body></html>
)";

// One server for every test of the fixture, over a site made in a temp folder.
class WebFileProviderTest : public ::testing::Test {
 protected:
  // The site holds the root page and its resources, extra files reachable only by on-demand
  // fetches, the tricky page, and a page with no resources.
  static void SetUpTestSuite() {
    dir_ = new ScopedTempDir;
    const std::string site = *dir_ / "site";
    WriteFile(site + "/index.html", kRootPage);
    for (const auto& [path, content] : RootResources()) WriteFile(site + "/" + path, content);
    WriteFile(site + "/page.html", "<p>page</p>\n");
    WriteFile(site + "/extra/data.json", "{\"a\": [1, 2]}\n");
    WriteFile(site + "/extra/with blank.txt", "blank\n");
    WriteFile(site + "/tricky/index.html", kTrickyPage);
    WriteFile(site + "/tricky/IMG/Logo.PNG", AllBytes());
    WriteFile(site + "/plain/index.html", "<p>No links here, <a href=\"about\">about</a>.</p>\n");
    server_ = new TestKit::ScopedServerProcess({"/usr/bin/python3", kServerScript, site, *dir_ / "port"},
                                               *dir_ / "port");
  }
  static void TearDownTestSuite() {
    delete server_;
    delete dir_;
  }
  static std::string Url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(server_->Port()) + path; }
  static std::string Site() { return *dir_ / "site"; }
  static SourceLocation Web(const std::string& url) {
    SourceLocation source(url);
    source.type = WEB_URL;
    return source;
  }

  // Every test keeps its temp folders apart.
  ScopedTempDir tmp_;
  // tmp_ is declared before this member, which reads its path. Pointing TMPDIR at it lets each
  // test see exactly what the provider writes.
  ScopedEnv tmpEnv_{"TMPDIR", tmp_.Path().c_str()};

  static ScopedTempDir* dir_;
  static TestKit::ScopedServerProcess* server_;
};
ScopedTempDir* WebFileProviderTest::dir_ = nullptr;
TestKit::ScopedServerProcess* WebFileProviderTest::server_ = nullptr;

TEST_F(WebFileProviderTest, ListsTheRootPageResourcesOnceWithProgress) {
  const std::string page = Url("");
  WebFileProvider provider;
  TestKit::ProgressRecorder progress;
  std::vector<FileInfo> files = provider.ListFiles(Web(page + "/"), ScanOptions{}, progress.Callback());
  // The order follows the page's first link to each file, and each resource is listed once.
  EXPECT_EQ(RelativePaths(files), (std::vector<std::string>{"css/site.css", "img/favicon.ico", "js/app.js", "img/logo.png"}));
  // One report for the page at 5 percent, one per resource with its index and the total, and a
  // final count at 95.
  EXPECT_EQ(progress.Reports(), (Reports{{"Fetching " + page + "/", 5},
                                         {"Fetching css/site.css (1/4)", 38},
                                         {"Fetching img/favicon.ico (2/4)", 57},
                                         {"Fetching js/app.js (3/4)", 76},
                                         {"Fetching img/logo.png (4/4)", 95},
                                         {"Fetched 4 resources from " + page, 95}}));
  for (const FileInfo& file : files) {
    const std::string& content = RootResources().at(file.relativePath);
    EXPECT_EQ(file.size, static_cast<int64_t>(content.size())) << file.relativePath;
    // Unlike the SVN listing, name stays empty; size is the length that was fetched.
    EXPECT_EQ(file.name, "");
    EXPECT_TRUE(file.fullPath.empty());
    EXPECT_EQ(file.lastWriteTime, 0);
    // The copy is found from the page URL without the trailing slash that the listing used.
    std::string local = provider.GetFilePath(Web(page), file.relativePath);
    EXPECT_EQ(ReadFile(local), content) << file.relativePath;
  }
  EXPECT_FALSE(provider.CanCompareContent());
  EXPECT_EQ(provider.GetName(), "WebFileProvider");
}

TEST_F(WebFileProviderTest, CopiesStayInAPrivateFolderRemovedWithTheProvider) {
  std::string copy;
  {
    std::unique_ptr<ISourceProvider> provider = SourceProviderFactory::Create(Web(Url("")));
    EXPECT_EQ(provider->GetName(), "WebFileProvider");
    EXPECT_TRUE(fs::is_empty(tmp_.Path()));  // nothing before the first listing
    ASSERT_EQ(provider->ListFiles(Web(Url("")), ScanOptions{}, nullptr).size(), 4u);
    copy = provider->GetFilePath(Web(Url("")), "css/site.css");
    // The copy sits at <folder>/css/site.css, so going up two parents reaches the provider's own
    // folder.
    const fs::path folder = fs::path(copy).parent_path().parent_path();
    EXPECT_EQ(folder.parent_path(), tmp_.Path());
    EXPECT_EQ(folder.filename().string().rfind("twl_web_", 0), 0u);
    struct stat st;
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // Only the owner may read, write or enter the folder.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
  // Destroying the provider removes the folder and every copy in it.
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_TRUE(fs::is_empty(tmp_.Path()));
}

TEST_F(WebFileProviderTest, RefusesLinksThatLeaveTheFolderAndKeepsFailedOnesEmpty) {
  const std::string page = Url("/tricky");
  WebFileProvider provider;
  TestKit::ProgressRecorder progress;
  std::vector<FileInfo> files = provider.ListFiles(Web(page), ScanOptions{}, progress.Callback());
  // Of the eight links, the five that climb out, are absolute or use a drive or backslash are
  // dropped but still counted. The upper-case HTTP link is treated as a relative path.
  EXPECT_EQ(RelativePaths(files), (std::vector<std::string>{"IMG/Logo.PNG", "missing.js", "HTTP://EXAMPLE.COM/up.css"}));
  // missing.js is the seventh of the page's eight links.
  EXPECT_TRUE(progress.Has("Fetching missing.js (7/8)", 85));
  EXPECT_TRUE(progress.Has("Fetched 3 resources from " + page, 95));

  // Nothing was written outside the provider's folder, although the server has ../css/site.css.
  std::vector<std::string> written;
  // Walk every file under tmp_ to show that the single copy written lies inside the twl_web_
  // folder.
  for (const auto& entry : fs::recursive_directory_iterator(tmp_.Path()))
    if (!entry.is_directory()) written.push_back(entry.path().lexically_relative(tmp_.Path()).string());
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].rfind("twl_web_", 0), 0u);
  const std::string logo = provider.GetFilePath(Web(page), "IMG/Logo.PNG");
  EXPECT_EQ(logo, tmp_ / written[0]);
  // The copy's path keeps the link's letter case.
  EXPECT_EQ(written[0].substr(written[0].find('/') + 1), "IMG/Logo.PNG");
  EXPECT_EQ(ReadFile(logo), AllBytes());

  // A failed resource keeps the size of the error body the server sent.
  HttpResponse notFound = HttpClient().Get(page + "/missing.js");
  ASSERT_EQ(notFound.statusCode, 404);
  // The size listed for missing.js is the length of the server's 404 body.
  EXPECT_EQ(files[1].size, static_cast<int64_t>(notFound.body.size()));
  EXPECT_EQ(provider.GetFilePath(Web(page), "missing.js"), "");
  EXPECT_EQ(provider.GetFilePath(Web(page), "HTTP://EXAMPLE.COM/up.css"), "");
  // The same refusals apply to paths asked for on demand against the root page.
  for (const char* refused : {"../css/site.css", "/css/site.css", "C:\\x.css", "css/../../x.css", "css\\..\\..\\x.css"})
    EXPECT_EQ(provider.GetFilePath(Web(Url("")), refused), "") << refused;
}

TEST_F(WebFileProviderTest, PageUrlWithOrWithoutSlashAndThePlainPageFallback) {
  WebFileProvider provider;
  for (const std::string& location : {Url("/tricky"), Url("/tricky/")}) {
    TestKit::ProgressRecorder progress;
    EXPECT_EQ(provider.ListFiles(Web(location), ScanOptions{}, progress.Callback()).size(), 3u);
    // Both forms are fetched as the folder URL with a single trailing slash.
    EXPECT_EQ(progress.Reports().front(), std::make_pair("Fetching " + Url("/tricky") + "/", 5));
  }

  // page + "/" fails for a file, so the page itself is fetched; its links, fetched below the
  // page as below a folder, all fail and are all listed and counted.
  const std::string page = Url("/index.html");
  TestKit::ProgressRecorder progress;
  std::vector<FileInfo> files = provider.ListFiles(Web(page), ScanOptions{}, progress.Callback());
  ASSERT_EQ(files.size(), 4u);
  for (const FileInfo& file : files) EXPECT_EQ(provider.GetFilePath(Web(page), file.relativePath), "");
  // Every failed link is still counted in the final report.
  EXPECT_TRUE(progress.Has("Fetched 4 resources from " + page, 95));
}

TEST_F(WebFileProviderTest, EmptyAndUnreachablePages) {
  WebFileProvider provider;
  TestKit::ProgressRecorder plain;
  EXPECT_TRUE(provider.ListFiles(Web(Url("/plain")), ScanOptions{}, plain.Callback()).empty());
  // A page whose only link is "about" gives just the start report and a count of zero.
  EXPECT_EQ(plain.Reports(),
            (Reports{{"Fetching " + Url("/plain") + "/", 5}, {"Fetched 0 resources from " + Url("/plain"), 95}}));

  const std::string closed = "http://127.0.0.1:" + std::to_string(TestKit::UnusedLocalPort());
  TestKit::ProgressRecorder unreachable;
  EXPECT_TRUE(provider.ListFiles(Web(closed), ScanOptions{}, unreachable.Callback()).empty());
  // An unreachable page stops after the first report and sends no count.
  EXPECT_EQ(unreachable.Reports(), (Reports{{"Fetching " + closed + "/", 5}}));
  // A missing page on a running server also yields nothing.
  EXPECT_TRUE(provider.ListFiles(Web(Url("/nothing-here")), ScanOptions{}, nullptr).empty());
}

TEST_F(WebFileProviderTest, FetchesUnlistedPathsOnDemandOnce) {
  WebFileProvider provider;
  const SourceLocation root = Web(Url(""));
  EXPECT_EQ(ReadFile(provider.GetFilePath(root, "extra/data.json")), "{\"a\": [1, 2]}\n");
  EXPECT_EQ(ReadFile(provider.GetFilePath(root, "extra/with blank.txt")), "blank\n");
  std::string queried = provider.GetFilePath(root, "extra/data.json?v=2");
  // The query is dropped from the copy's file name, and the content is the same.
  EXPECT_EQ(fs::path(queried).filename(), "data.json");
  EXPECT_EQ(ReadFile(queried), "{\"a\": [1, 2]}\n");

  // A failed path stays failed: the file that appears later is not fetched.
  EXPECT_EQ(provider.GetFilePath(root, "extra/late.txt"), "");
  WriteFile(Site() + "/extra/late.txt", "late\n");
  EXPECT_EQ(provider.GetFilePath(root, "extra/late.txt"), "");
  // A new provider has no record of the failure, so it fetches the file.
  EXPECT_EQ(ReadFile(WebFileProvider().GetFilePath(root, "extra/late.txt")), "late\n");
  // The file is removed again because every test of the fixture shares the site.
  fs::remove(Site() + "/extra/late.txt");
}

TEST_F(WebFileProviderTest, ConcurrentGetFilePathFetchesOneCopy) {
  WebFileProvider provider;
  std::vector<std::string> paths(8);
  std::vector<std::thread> threads;
  // Even-numbered threads ask for js/app.js and odd ones for img/logo.png.
  for (size_t i = 0; i < paths.size(); ++i)
    threads.emplace_back([&, i] { paths[i] = provider.GetFilePath(Web(Url("")), i % 2 ? "img/logo.png" : "js/app.js"); });
  for (std::thread& thread : threads) thread.join();
  // Eight results with only two distinct paths means each file got one copy, shared by its four
  // callers.
  EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), 2u);
  EXPECT_EQ(ReadFile(paths[0]), RootResources().at("js/app.js"));
  EXPECT_EQ(ReadFile(paths[1]), RootResources().at("img/logo.png"));
}

TEST_F(WebFileProviderTest, NoTempFolderLeavesEveryCopyEmpty) {
  // TMPDIR names a folder that does not exist.
  ScopedEnv missing("TMPDIR", (tmp_ / "missing").c_str());
  WebFileProvider provider;
  std::vector<FileInfo> files = provider.ListFiles(Web(Url("")), ScanOptions{}, nullptr);
  // Listing still works; only the copies fail, whether listed or fetched on demand.
  ASSERT_EQ(files.size(), 4u);
  for (const FileInfo& file : files) EXPECT_EQ(provider.GetFilePath(Web(Url("")), file.relativePath), "");
  EXPECT_EQ(provider.GetFilePath(Web(Url("")), "extra/data.json"), "");
}

TEST_F(WebFileProviderTest, PageComparedWithALocalCopyOfItsFiles) {
  ScopedTempDir config;
  // XDG_CONFIG_HOME points to a temp folder, so the run reads and changes nothing in the user's
  // own config folder.
  ScopedEnv configEnv("XDG_CONFIG_HOME", config.Path().c_str());
  const std::string copy = tmp_ / "copy";
  for (const auto& [path, content] : RootResources()) WriteFile(copy + "/" + path, content);
  // The web page is compared with a local folder holding the same four files.
  const std::vector<SourceLocation> sources = {Web(Url("")), SourceLocation(copy)};

  // With the deep content check on or off, every row is Identical.
  for (bool deep : {false, true}) {
    ComparisonOptions options;
    options.deepComparison = deep;
    NWayComparisonEngine engine;
    std::vector<ComparisonResult> rows = engine.RunNWayComparison(sources, options, nullptr, nullptr);
    ASSERT_EQ(rows.size(), RootResources().size()) << deep;
    for (const ComparisonResult& row : rows) {
      EXPECT_EQ(row.status, "Identical") << row.relativePath;
      EXPECT_FALSE(row.contentDifferent) << row.relativePath;
    }
  }

  // The content check reads the web copies: one changed byte is found.
  std::string changed = RootResources().at("js/app.js");
  // Same length with one byte changed, so only the content check can find it.
  changed[0] = 'C';
  WriteFile(copy + "/js/app.js", changed);
  ComparisonOptions options;
  options.deepComparison = true;
  NWayComparisonEngine engine;
  for (const ComparisonResult& row : engine.RunNWayComparison(sources, options, nullptr, nullptr))
    EXPECT_EQ(row.contentDifferent, row.relativePath == "js/app.js") << row.relativePath;
}

}  // namespace
}  // namespace Tarnwell
