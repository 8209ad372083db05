// The SVN source against real repositories: svnadmin and svn make them, svnserve serves
// them on 127.0.0.1 with a user and password, and `svn cat` is the oracle for exports.
#include "sources/svn_provider.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>

#include "core/url_encoding.h"
#include "remote_source_test_support.h"
#include "sources/source_provider_factory.h"
#include "support/log_capture.h"
#include "support/test_server.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::LogCapture;
using TestKit::ReadFile;
using TestKit::RunShell;
using TestKit::ScopedEnv;
using TestKit::ScopedServerProcess;
using TestKit::ScopedTempDir;
using TestKit::ShellQuote;
using TestKit::WriteFile;

// The served repository stores this as alice's password, and the tests check that it reaches svn
// only on standard input.
const std::string kPassword = "p a\"s'$;|&!%\\w";  // blanks, quotes and shell characters

// Gives 1024 bytes that run through every byte value from 0 to 255 four times, so bin.dat checks
// that exports keep binary content intact.
std::string BinaryBytes() {
  std::string bytes;
  for (int i = 0; i < 1024; ++i) bytes += static_cast<char>(i % 256);
  return bytes;
}

// The files of revision 1, by path below trunk.
const std::map<std::string, std::string>& FirstRevision() {
  // The names hold @, %, blanks, #, ?, & and angle brackets, one is non-ASCII, and some sit in
  // nested folders; with binary and empty content they test quoting and URL encoding. The map is
  // static, so it is built once and every test shares it.
  static const std::map<std::string, std::string> files = {
      {"a.txt", "first\n"},
      {"icon@2x.png", "\x89PNG icon"},
      {"100%41.txt", "percent"},
      {"a b#c?d.txt", "blank hash question"},
      {"a&b<c>.txt", "markup"},
      {"sub/\xC3\xBC.txt", "umlaut"},
      {"sub/deeper/z.txt", "deep"},
      {"bin.dat", BinaryBytes()},
      {"empty.txt", ""},
  };
  return files;
}

// The command runs in a subshell with standard error merged into the output, so a failed setup
// step throws with svn's own message.
void RunOrThrow(const std::string& command) {
  auto result = RunShell("(" + command + ") 2>&1");
  if (result.exitCode != 0) throw std::runtime_error(command + ": " + result.out);
}

class SvnProviderTest : public ::testing::Test {
 protected:
  // Builds one repository for the whole suite. Revision 1 imports FirstRevision() under trunk,
  // revision 2 changes a.txt and adds new.txt, and svnserve then serves it read-only to alice and
  // refuses anonymous access. Every svn call uses a config dir inside the temp folder.
  static void SetUpTestSuite() {
    dir_ = new ScopedTempDir;
    const std::string cfg = " --config-dir " + ShellQuote(*dir_ / "svn-config");
    const std::string root = *dir_ / "served";
    RunOrThrow("mkdir -p " + ShellQuote(root) + " && svnadmin create " + ShellQuote(root + "/repo"));
    WriteFile(root + "/repo/conf/svnserve.conf",
              "[general]\nanon-access = none\nauth-access = read\npassword-db = passwd\nrealm = tarnwell-test\n");
    WriteFile(root + "/repo/conf/passwd", "[users]\nalice = " + kPassword + "\n");
    for (const auto& [path, content] : FirstRevision()) WriteFile(*dir_ / ("import/" + path), content);
    fileUrl_ = "file://" + root + "/repo/trunk";
    // A UTF-8 locale lets svn import the non-ASCII name under sub/.
    RunOrThrow("LC_ALL=C.UTF-8 svn import -q -m one" + cfg + " " + ShellQuote(*dir_ / "import") + " " + ShellQuote(fileUrl_));
    WriteFile(*dir_ / "second.txt", "FIRST\n");  // same size: only the content check tells
    WriteFile(*dir_ / "new.txt", "new\n");
    // svnmucc commits both puts as a single revision, so the repository ends at revision 2.
    RunOrThrow("svnmucc -m two" + cfg + " -U " + ShellQuote(fileUrl_) + " put " + ShellQuote(*dir_ / "second.txt") +
        " a.txt put " + ShellQuote(*dir_ / "new.txt") + " new.txt >/dev/null");
    // The port is chosen before svnserve starts and is passed to the Python wrapper, and
    // ScopedServerProcess gets the same port file. svnserve listens only on 127.0.0.1.
    const std::string port = std::to_string(TestKit::UnusedLocalPort());
    server_ = new ScopedServerProcess({"/usr/bin/python3", TARNWELL_SOURCE_DIR "/tests/support/port_file_wrapper.py", port,
                                       *dir_ / "port", *dir_ / "svnserve.log", "svnserve", "-d", "--foreground",
                                       "--listen-host", "127.0.0.1", "--listen-port", port, "-r", root},
                                      *dir_ / "port");
    servedUrl_ = "svn://127.0.0.1:" + std::to_string(server_->Port()) + "/repo/trunk";
  }
  // The server is stopped first because it still serves the repository inside the temp folder,
  // which is removed next.
  static void TearDownTestSuite() {
    delete server_;
    delete dir_;
  }

  // svn's own copy of a file, the oracle for exports.
  static std::string SvnCat(const std::string& relativePath, const std::string& revision) {
    auto result = RunShell("svn cat --non-interactive --config-dir " + ShellQuote(*dir_ / "svn-config") + " " +
                           ShellQuote(fileUrl_ + "/" + PercentEncodePath(relativePath) + "@" + revision));
    EXPECT_EQ(result.exitCode, 0) << relativePath;
    return result.out;
  }

  // The revision goes in gitRef. An empty value asks for head, which the listing test shows by
  // finding new.txt there.
  static SourceLocation FileSource(const std::string& revision = "") {
    SourceLocation source;
    source.type = SVN;
    source.location = fileUrl_;
    source.gitRef = revision;
    return source;
  }

  // Points to the same trunk through svnserve, logged in as alice; passing another password lets a
  // test trigger an authentication failure.
  static SourceLocation ServedSource(const std::string& password = kPassword) {
    SourceLocation source = FileSource();
    source.location = servedUrl_;
    source.userName = "alice";
    source.password = password;
    return source;
  }

  // Sets make path comparisons ignore the order in which files are listed.
  static std::set<std::string> Paths(const std::vector<FileInfo>& files) {
    std::set<std::string> paths;
    for (const FileInfo& file : files) paths.insert(file.relativePath);
    return paths;
  }

  static std::set<std::string> FirstRevisionPaths() {
    std::set<std::string> paths;
    for (const auto& entry : FirstRevision()) paths.insert(entry.first);
    return paths;
  }

  // These are raw pointers so that suite setup and teardown decide when the temp folder and the
  // server exist.
  static ScopedTempDir* dir_;
  static ScopedServerProcess* server_;
  static std::string fileUrl_;
  static std::string servedUrl_;
};

ScopedTempDir* SvnProviderTest::dir_ = nullptr;
ScopedServerProcess* SvnProviderTest::server_ = nullptr;
std::string SvnProviderTest::fileUrl_;
std::string SvnProviderTest::servedUrl_;

// Puts a stand-in "svn" first on PATH that records each call's arguments and standard
// input in its own files, then runs the real client.
class RecordingSvn {
 public:
  // The temp folder is created before PATH is rebuilt from it because dir_ is declared before
  // path_. The real svn is looked up before the wrapper script exists, so the script calls it by
  // full path and never calls itself.
  RecordingSvn()
      : path_("PATH", (dir_.Path() + "/bin:" + std::getenv("PATH")).c_str()) {
    const std::string real = FindProgramOnPath("svn");
    // mktemp gives each call its own file name, so parallel exports do not overwrite each other's
    // records. Each argument is written with a NUL after it so blanks and quotes survive, and tee
    // saves standard input while passing it on to svn.
    WriteFile(dir_ / "bin/svn", "#!/bin/sh\ncall=$(mktemp " + ShellQuote(dir_ / "calls") +
                                    "/call.XXXXXX)\nprintf '%s\\0' \"$@\" > \"$call.args\"\n"
                                    "tee \"$call.stdin\" | " + ShellQuote(real) + " \"$@\"\n");
    ::chmod((dir_ / "bin/svn").c_str(), 0755);
    fs::create_directories(dir_ / "calls");
  }

  struct Call {
    std::vector<std::string> arguments;
    std::string input;
  };

  // The calls recorded since the last Take(), in no particular order.
  std::vector<Call> Take() {
    std::vector<Call> calls;
    // Only the .args files are read; each one has a .stdin file with the same name stem from the
    // same call.
    for (const auto& entry : fs::directory_iterator(dir_ / "calls")) {
      std::string name = entry.path().string();
      if (name.size() < 5 || name.compare(name.size() - 5, 5, ".args") != 0) continue;
      Call call;
      std::string args = ReadFile(name);
      // Every argument ends in a NUL, so splitting at each NUL yields all of them and no empty one
      // after the last.
      for (size_t start = 0, end; (end = args.find('\0', start)) != std::string::npos; start = end + 1)
        call.arguments.push_back(args.substr(start, end - start));
      call.input = ReadFile(name.substr(0, name.size() - 5) + ".stdin");
      calls.push_back(std::move(call));
    }
    // Emptying the folder means the next Take() sees only calls made after this one.
    fs::remove_all(dir_ / "calls");
    fs::create_directories(dir_ / "calls");
    return calls;
  }

 private:
  // Members are destroyed in reverse order, so PATH is restored before the folder holding the
  // wrapper is removed.
  ScopedTempDir dir_;
  ScopedEnv path_;
};

TEST_F(SvnProviderTest, ListsTheTreeAtHeadAndAtPegRevisions) {
  SvnProvider provider;
  std::vector<std::pair<std::string, int>> progress;
  auto files = provider.ListFiles(FileSource(), [&](const std::string& m, int p) { progress.emplace_back(m, p); });
  std::set<std::string> head = FirstRevisionPaths();
  head.insert("new.txt");
  EXPECT_EQ(Paths(files), head);
  // Every entry's name equals its relative path, and entries have no local path and no write time.
  for (const FileInfo& file : files) {
    EXPECT_EQ(file.name, file.relativePath);
    // At head, a.txt and new.txt come from revision 2 and every other file is as it was imported.
    const std::string expected = file.relativePath == "a.txt"     ? "FIRST\n"
                                 : file.relativePath == "new.txt" ? "new\n"
                                                                  : FirstRevision().at(file.relativePath);
    EXPECT_EQ(file.size, static_cast<int64_t>(expected.size())) << file.relativePath;
    EXPECT_TRUE(file.fullPath.empty());
    EXPECT_EQ(file.lastWriteTime, 0);
  }
  // A successful listing reports exactly one start and one done message.
  EXPECT_EQ(progress, (std::vector<std::pair<std::string, int>>{{"Querying SVN...", 0}, {"Done", 100}}));

  // Peg revision 1 lacks new.txt, revision 2 matches head, and a trailing slash on the URL changes
  // nothing.
  EXPECT_EQ(Paths(provider.ListFiles(FileSource("1"), nullptr)), FirstRevisionPaths());
  EXPECT_EQ(Paths(provider.ListFiles(FileSource("2"), nullptr)), head);
  SourceLocation withSlash = FileSource("1");
  withSlash.location += "/";
  EXPECT_EQ(Paths(provider.ListFiles(withSlash, nullptr)), FirstRevisionPaths());
}

TEST_F(SvnProviderTest, ExportsEqualSvnCatFromSeveralThreads) {
  SvnProvider provider;
  // For head and for revision 1, every listed file is exported by the provider from several
  // threads and must match svn cat byte for byte.
  for (const std::string& revision : {std::string(), std::string("1")}) {
    std::map<std::string, std::string> catted;
    for (const FileInfo& file : provider.ListFiles(FileSource(revision), nullptr))
      catted[file.relativePath] = SvnCat(file.relativePath, revision);
    ASSERT_FALSE(catted.empty());
    TestKit::ExpectParallelFetches(
        [&](const std::string& path) { return provider.GetFilePath(FileSource(revision), path); }, catted, 1);
  }
  // a.txt differs between the revisions only in letter case, so these reads show which revision
  // each export used.
  SourceLocation withSlash = FileSource("1");
  withSlash.location += "/";
  EXPECT_EQ(ReadFile(provider.GetFilePath(withSlash, "a.txt")), "first\n");
  EXPECT_EQ(ReadFile(provider.GetFilePath(FileSource("2"), "a.txt")), "FIRST\n");
}

TEST_F(SvnProviderTest, ServedRepositoryWithUserAndPassword) {
  SvnProvider provider;
  EXPECT_EQ(Paths(provider.ListFiles(ServedSource(), nullptr)).count("icon@2x.png"), 1u);
  EXPECT_EQ(ReadFile(provider.GetFilePath(ServedSource(), "icon@2x.png")), FirstRevision().at("icon@2x.png"));

  std::vector<std::pair<std::string, int>> progress;
  // A wrong password yields no files; between the start and done reports the provider reports
  // svn's error text, prefixed with "SvnProvider: ", at 0 percent.
  auto refused = provider.ListFiles(ServedSource("wrong"), [&](const std::string& m, int p) { progress.emplace_back(m, p); });
  EXPECT_TRUE(refused.empty());
  ASSERT_EQ(progress.size(), 3u);
  EXPECT_EQ(progress[1].first.rfind("SvnProvider: svn: E", 0), 0u) << progress[1].first;
  EXPECT_EQ(progress[1].second, 0);
  EXPECT_EQ(progress[2], (std::pair<std::string, int>{"Done", 100}));
  // An export with the wrong password returns no path either.
  EXPECT_EQ(provider.GetFilePath(ServedSource("wrong"), "a.txt"), "");
}

TEST_F(SvnProviderTest, PasswordGoesToStdinAndNothingToTheUserProfile) {
  ScopedTempDir home;
  // HOME points to an empty folder, so any default svn profile written under it would show up
  // below.
  ScopedEnv homeEnv("HOME", home.Path().c_str());
  RecordingSvn svn;
  SvnProvider provider;
  ASSERT_FALSE(provider.ListFiles(ServedSource(), nullptr).empty());
  std::string local = provider.GetFilePath(ServedSource(), "sub/\xC3\xBC.txt");
  EXPECT_EQ(ReadFile(local), "umlaut");

  auto calls = svn.Take();
  ASSERT_EQ(calls.size(), 2u);
  // Take() returns calls in no fixed order, so the list call is moved to the front.
  if (calls[0].arguments[0] != "list") std::swap(calls[0], calls[1]);
  const std::vector<std::string>& list = calls[0].arguments;
  ASSERT_EQ(list.size(), 12u);
  const std::string configDir = list[6];
  // The list asks for head with a bare trailing @ on the URL. Its config dir is the provider's own
  // folder, not one under HOME.
  EXPECT_EQ(list, (std::vector<std::string>{"list", "--xml", "--depth", "infinity", "--non-interactive", "--config-dir",
                                            configDir, "--username", "alice", "--password-from-stdin",
                                            "--no-auth-cache", servedUrl_ + "@"}));
  EXPECT_NE(configDir.find("/twl_svn_cache_"), std::string::npos) << configDir;
  EXPECT_EQ(configDir.rfind(home.Path(), 0), std::string::npos);

  const std::vector<std::string>& exported = calls[1].arguments;
  ASSERT_EQ(exported.size(), 11u);
  EXPECT_EQ(exported[0], "export");
  EXPECT_EQ(exported[1], "--force");
  // The export URL percent-encodes the bytes of the name, and the local destination in slot 3 also
  // ends in @.
  EXPECT_EQ(exported[2], servedUrl_ + "/sub/%C3%BC.txt@");
  EXPECT_EQ(exported[3].back(), '@');
  EXPECT_EQ(std::vector<std::string>(exported.begin() + 4, exported.end()),
            (std::vector<std::string>{"--non-interactive", "--config-dir", configDir, "--username", "alice",
                                      "--password-from-stdin", "--no-auth-cache"}));
  // Each call gets the password only on standard input, and no argument contains any part of it.
  for (const auto& call : calls) {
    EXPECT_EQ(call.input, kPassword);
    for (const std::string& argument : call.arguments) EXPECT_EQ(argument.find("a\"s'"), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(home / ".subversion"));

  // A password without a user name is not used at all.
  SourceLocation passwordOnly = FileSource("1");
  passwordOnly.password = kPassword;
  EXPECT_EQ(ReadFile(provider.GetFilePath(passwordOnly, "a.txt")), "first\n");
  calls = svn.Take();
  ASSERT_EQ(calls.size(), 1u);
  // There are seven arguments: export, --force, the URL, the destination, --non-interactive,
  // --config-dir and its folder. No credential flags are passed and standard input stays empty.
  EXPECT_EQ(calls[0].arguments.size(), 7u);
  EXPECT_EQ(calls[0].arguments[2], fileUrl_ + "/a.txt@1");
  EXPECT_EQ(calls[0].input, "");
}

TEST_F(SvnProviderTest, RefusedPathsStartNoProcess) {
  RecordingSvn svn;
  SvnProvider provider;
  LogCapture log;
  const struct {
    std::string path;
    std::string warning;
  } cases[] = {
      {"../x.txt", "SvnProvider: path traversal attempt blocked: ../x.txt"},
      {"sub/../../x.txt", "SvnProvider: path traversal attempt blocked: sub/../../x.txt"},
      {"sub\\..\\x.txt", "SvnProvider: path traversal attempt blocked: sub\\..\\x.txt"},
      {"/etc/passwd", "SvnProvider: absolute path blocked: /etc/passwd"},
      {"\\x.txt", "SvnProvider: absolute path blocked: \\x.txt"},
      {"C:\\x.txt", "SvnProvider: absolute path blocked: C:\\x.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(provider.GetFilePath(FileSource(), c.path), "") << c.path;
    EXPECT_TRUE(log.HasLine("WARNING", c.warning)) << c.path;
  }
  EXPECT_TRUE(svn.Take().empty());
}

TEST_F(SvnProviderTest, MissingClientOrFailedExportHandsOutNoFile) {
  SvnProvider provider;
  ASSERT_EQ(ReadFile(provider.GetFilePath(FileSource("1"), "a.txt")), "first\n");
  EXPECT_EQ(provider.GetFilePath(FileSource("1"), "new.txt"), "");  // not in revision 1

  ScopedTempDir emptyBin;
  // With PATH holding only an empty folder, the svn client cannot be found.
  ScopedEnv path("PATH", emptyBin.Path().c_str());
  LogCapture log;
  std::vector<std::pair<std::string, int>> progress;
  EXPECT_TRUE(provider.ListFiles(FileSource(), [&](const std::string& m, int p) { progress.emplace_back(m, p); }).empty());
  // Unlike an svn error, a missing client adds no report between start and done.
  EXPECT_EQ(progress, (std::vector<std::pair<std::string, int>>{{"Querying SVN...", 0}, {"Done", 100}}));
  EXPECT_EQ(provider.GetFilePath(FileSource("1"), "a.txt"), "");  // the earlier copy is not handed out
  // One log line per failed call: the listing and the export.
  EXPECT_EQ(log.Count("svn not found"), 2u);
}

TEST_F(SvnProviderTest, RevisionsOfOneUrlCompareThroughTheEngine) {
  // The engine compares two peg revisions of the same URL as two sources.
  auto status = TestKit::EngineStatuses({FileSource("1"), FileSource("2")});
  // There is one row for each of the nine files of revision 1 plus one for new.txt, which exists
  // only in revision 2.
  EXPECT_EQ(status.size(), FirstRevision().size() + 1);
  for (const auto& [path, text] : status) {
    if (path == "a.txt") {
      // "first\n" and "FIRST\n" are both six bytes long, so only the content check tells them
      // apart.
      EXPECT_EQ(text, "Content differs (same size)");
    } else if (path == "new.txt") {
      EXPECT_EQ(text, "Only in Source 2");
    } else {
      EXPECT_EQ(text, "Identical") << path;
    }
  }
  // The factory gives an SVN-typed location the provider named SVN.
  EXPECT_EQ(SourceProviderFactory::Create(FileSource())->GetName(), "SVN");
}

TEST(SvnListXmlTest, ReadsFileEntries) {
  // Tag names match in any case, and entries may span lines with CRLF or LF. kind must be exactly
  // "file", so the dir entry, the "FILE" entry, the entry with no name and the entryx element are
  // all dropped.
  const std::string xml =
      "<?xml version=\"1.0\"?>\r\n<lists><list path=\"svn://h/r\">\r\n"
      "<entry\r\n   kind=\"dir\">\n<name>docs</name>\n</entry>\n"
      "<entry\n   kind=\"file\">\n<name>docs/a.txt</name>\n<size>12</size>\n<commit revision=\"3\"/></entry>\n"
      "<ENTRY kind=\"file\"><NAME>docs/b &amp; c&#x20AC;.txt</NAME><Size> 7x</Size></ENTRY>\n"
      "<entry kind=\"FILE\"><name>capital.txt</name><size>1</size></entry>\n"
      "<entry kind=\"file\"><name>nosize.txt</name></entry>\n"
      "<entry kind=\"file\"><size>5</size></entry>\n"
      "<entryx kind=\"file\"><name>not-an-entry</name></entryx>\n"
      "</list></lists>\n";
  auto files = SvnProvider::ParseListXml(xml);
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].relativePath, "docs/a.txt");
  EXPECT_EQ(files[0].name, "docs/a.txt");
  EXPECT_EQ(files[0].size, 12);
  // Entities are decoded, with the numeric reference turned into its UTF-8 bytes, and a size of "
  // 7x" reads as 7.
  EXPECT_EQ(files[1].relativePath, "docs/b & c\xE2\x82\xAC.txt");
  EXPECT_EQ(files[1].size, 7);
  EXPECT_EQ(files[2].relativePath, "nosize.txt");
  // An entry without a size gets size 0.
  EXPECT_EQ(files[2].size, 0);
  // svn's error text contains no entries, so the result is simply empty.
  EXPECT_TRUE(SvnProvider::ParseListXml("svn: E170013: Unable to connect").empty());

  // A size that starts with a non-digit, or one too large to store, is not caught; the exception
  // reaches the caller.
  EXPECT_THROW(SvnProvider::ParseListXml("<entry kind=\"file\"><name>a</name><size>x1</size></entry>"),
               std::invalid_argument);
  EXPECT_THROW(SvnProvider::ParseListXml("<entry kind=\"file\"><name>a</name><size>99999999999999999999</size></entry>"),
               std::out_of_range);
}

}  // namespace
}  // namespace Tarnwell
