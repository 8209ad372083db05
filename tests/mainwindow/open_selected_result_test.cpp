// The rules of opening the selected row: the extension, the viewer, the local copies, the
// PDF text files, the session's notes and the FILE_OPENED notice.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>

#include "analysis/pdf_text_extractor.h"
#include "cli/cli_test_support.h"
#include "cli/collab_session.h"
#include "cli/collab_session_file.h"
#include "mainwindow/model/file_opened_notice.h"
#include "mainwindow/model/open_selected_result.h"
#include "mainwindow/model/pdf_text_copies.h"
#include "mainwindow/model/resolve_local_copy.h"
#include "mainwindow/model/result_notes.h"
#include "mainwindow/open_result_fixtures.h"
#include "support/log_capture.h"
#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::Eventually;
using TestKit::ReadFile;
using TestKit::ScopedEnv;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

// Registering at static initialization makes gtest run PrivateUserFolders' setup around every test
// in this binary. gtest takes ownership of the object. The variable exists only to force the call.
const auto* const kUserFolders = ::testing::AddGlobalTestEnvironment(new TestKit::PrivateUserFolders);

// An empty absolutePath means no path was recorded by a scan. Lookups must then go through
// listedPath and the source's provider.
FileInstance Present(const std::string& listedPath, const std::string& absolutePath = {}) {
  FileInstance instance;
  instance.exists = true;
  instance.listedPath = listedPath;
  instance.absolutePath = absolutePath;
  return instance;
}

ComparisonResult RowOf(const std::string& relativePath, std::vector<FileInstance> instances) {
  ComparisonResult row;
  row.relativePath = relativePath;
  row.instances = std::move(instances);
  return row;
}

TEST(OpenSelectedResultRules, TheExtensionRunsFromTheLastDotOfTheWholePath) {
  // The extension is cut from the last dot of the whole path, not just the file name, and then
  // lower-cased. So "build.2/readme" gives ".2/readme", "README" gives "", and ".hidden" keeps its
  // whole name.
  const std::pair<const char*, const char*> cases[] = {
      {"data.CSV", ".csv"},           {"build.2/readme", ".2/readme"}, {"README", ""},
      {"a/b.tar.GZ", ".gz"},          {".hidden", ".hidden"},          {"docs/Report.Pdf", ".pdf"},
  };
  for (const auto& [path, extension] : cases) EXPECT_EQ(RowExtensionOf(path), extension) << path;
}

TEST(OpenSelectedResultRules, TablesAreOfferedOnlyWhenTheFirstTwoSourcesHaveCopies) {
  struct Case {
    const char* extension;
    std::vector<std::string> paths;
    ResultViewer viewer;
  };
  // CSV and TSV get the table offer only when paths[0] and paths[1] are both non-empty; a third
  // path does not matter. A single path falls back to Text. PDFs go to PdfText even with a missing
  // second copy, and any other extension goes to Text.
  const Case cases[] = {
      {".csv", {"/a", "/b", "/c"}, ResultViewer::CsvOffer}, {".tsv", {"/a", "/b"}, ResultViewer::CsvOffer},
      {".csv", {"", "/b", "/c"}, ResultViewer::Text},       {".csv", {"/a", "", "/c"}, ResultViewer::Text},
      {".csv", {"/a"}, ResultViewer::Text},                 {".pdf", {"/a", ""}, ResultViewer::PdfText},
      {".2/readme", {"/a", "/b"}, ResultViewer::Text},      {"", {"/a", "/b"}, ResultViewer::Text},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ViewerFor(c.extension, c.paths), c.viewer) << c.extension << " over " << c.paths.size();
  }
}

TEST(OpenSelectedResultRules, ThePdfTextNamesFollowThePositionAndTheStem) {
  // The name is "twl_pdf_", the position, "_", the file name without its last extension, then
  // ".txt". For "a.b/c.d.pdf" that is "c.d", because dots in folder names and earlier dots in the
  // name are kept.
  EXPECT_EQ(PdfTextCopies::TextFileName(1, "docs/report.pdf"), "twl_pdf_1_report.txt");
  EXPECT_EQ(PdfTextCopies::TextFileName(0, "a.b/c.d.pdf"), "twl_pdf_0_c.d.txt");
  EXPECT_EQ(PdfTextFileName("docs/report.pdf"), "docs/report.pdf [PDF text]");
}

class LocalCopyTest : public ::testing::Test {
 protected:
  ScopedTempDir dir;
};

TEST_F(LocalCopyTest, MissingInstancesStayEmptyAndRecordedPathsAreTakenAsTheyAre) {
  WriteFile(dir / "left/a.txt", "left");
  WriteFile(dir / "right/pre/a.txt", "aligned");
  SourceCopies providers({SourceLocation(dir / "left"), SourceLocation(dir / "right"), SourceLocation(dir / "third")});
  FileInstance absent;
  // Source 2 was compared after alignment stripped "pre/"; its copy is found by what it listed.
  ComparisonResult row = RowOf("a.txt", {Present("a.txt", dir / "left/a.txt"), Present("pre/a.txt"), absent});
  EXPECT_EQ(ResolveLocalCopy(row, 0, providers), dir / "left/a.txt");
  EXPECT_EQ(ReadFile(ResolveLocalCopy(row, 1, providers)), "aligned");
  EXPECT_EQ(ResolveLocalCopy(row, 2, providers), "");
  // Index 3 is past the row's three instances, and it too gives an empty path rather than failing.
  EXPECT_EQ(ResolveLocalCopy(row, 3, providers), "");  // no instance at all

  // A recorded path whose file has gone is fetched again by the listed path.
  fs::remove(dir / "left/a.txt");
  WriteFile(dir / "left/moved/a.txt", "listed");
  // The recorded path no longer exists, so the lookup falls back to listedPath under source 1's
  // folder, which is now left/moved/a.txt.
  row.instances[0].listedPath = "moved/a.txt";
  EXPECT_EQ(ReadFile(ResolveLocalCopy(row, 0, providers)), "listed");
}

TEST_F(LocalCopyTest, AnArchiveCopyIsFetchedAndLivesAsLongAsItsProviders) {
  WriteFile(dir / "packed/docs/x.txt", "inside the archive\n");
  // The archive is made from inside `packed`, so its entry is docs/x.txt, which matches the
  // listedPath.
  TestKit::MakeArchiveOf(dir / "packed", dir / "bundle.tar");
  SourceLocation archive(dir / "bundle.tar");
  archive.type = ARCHIVE_FILE;
  const ComparisonResult row = RowOf("docs/x.txt", {Present("docs/x.txt")});
  std::string fetched;
  {
    SourceCopies providers({archive});
    fetched = ResolveLocalCopy(row, 0, providers);
    ASSERT_FALSE(fetched.empty());
    EXPECT_EQ(ReadFile(fetched), "inside the archive\n");
  }
  // Leaving the block destroyed the providers, and the extracted file went with them.
  EXPECT_FALSE(fs::exists(fetched));
}

TEST_F(LocalCopyTest, ThePlanHasOneCopyAndLabelPerSource) {
  WriteFile(dir / "b/data.csv", "x\n");
  WriteFile(dir / "c/data.csv", "y\n");
  std::vector<SourceLocation> sources;
  for (const char* name : {"a", "b", "c"}) {
    sources.emplace_back(dir / name);
    sources.back().displayName = std::string("Source ") + name;
  }
  FileInstance absent;
  // Source a has no instance, yet it still gets a slot.
  const ComparisonResult row = RowOf("data.csv", {absent, Present("data.csv"), Present("data.csv")});
  SourceCopies providers(sources);
  const OpenSelectedResultPlan plan = PlanOpenSelectedResult(row, sources, providers);
  // Source a's slot is an empty path, while b and c are found by listedPath under their folders.
  // The labels still cover all three sources.
  EXPECT_EQ(plan.paths, (std::vector<std::string>{"", dir / "b/data.csv", dir / "c/data.csv"}));
  EXPECT_EQ(plan.labels, (std::vector<std::string>{"Source a", "Source b", "Source c"}));
  // Text, not CsvOffer, because the first source has no copy.
  EXPECT_EQ(plan.viewer, ResultViewer::Text);
  EXPECT_EQ(plan.row.relativePath, "data.csv");
}

class PdfTextCopiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestKit::MakeTwoPagePdf(dir / "one/docs/report.pdf", "First version.");
    TestKit::MakeTwoPagePdf(dir / "three/docs/report.pdf", "Third version.");
    // The empty middle entry stands for a source without the PDF.
    pdfs = {dir / "one/docs/report.pdf", "", dir / "three/docs/report.pdf"};
  }
  // Only entries directly in the fixture's tmp folder whose names start with "twl_pdf_" are
  // listed.
  std::vector<std::string> TempEntries() { return TestKit::EntriesStartingWith(tmp.Path(), "twl_pdf_"); }

  ScopedTempDir dir;
  ScopedTempDir tmp;
  // TMPDIR points at `tmp` while the fixture lives. Members are destroyed in reverse order, so
  // TMPDIR is restored before `tmp` is removed.
  ScopedEnv tmpdir{"TMPDIR", tmp.Path().c_str()};
  std::vector<std::string> pdfs;
};

TEST_F(PdfTextCopiesTest, TextFilesLiveInAPrivateFolderAndOnlyTheyAreRemoved) {
  // The PDF's bytes are kept to show that making and removing the text copies leaves the source
  // PDF untouched.
  const std::string before = ReadFile(pdfs[0]);
  std::vector<std::string> shown;
  {
    PdfTextCopies texts(pdfs, "docs/report.pdf");
    shown = texts.ViewerPaths();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1], "");  // no file is written for a source without the PDF
    // Both text files share one folder, and that folder sits directly inside TMPDIR.
    const std::string folder = fs::path(shown[0]).parent_path();
    EXPECT_EQ(fs::path(shown[2]).parent_path(), folder);
    EXPECT_EQ(fs::path(folder).parent_path(), tmp.Path());
    EXPECT_TRUE(fs::path(folder).filename().string().starts_with("twl_pdf_"));
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // Only the owner's read, write and search bits are set on the folder.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(fs::path(shown[0]).filename(), "twl_pdf_0_report.txt");
    EXPECT_EQ(fs::path(shown[2]).filename(), "twl_pdf_2_report.txt");
    // The text file holds exactly what the extractor returns in automatic encoding mode.
    EXPECT_EQ(ReadFile(shown[0]), PdfTextExtractor::ExtractText(pdfs[0], PdfEncodingMode::kAuto));
    EXPECT_NE(ReadFile(shown[0]).find("First version."), std::string::npos);
    // Both pages are in the text, not just the first.
    EXPECT_NE(ReadFile(shown[2]).find("The second page."), std::string::npos);
  }
  // Once `texts` is destroyed, no twl_pdf_ entry is left in TMPDIR, while both source PDFs remain.
  EXPECT_TRUE(TempEntries().empty());
  EXPECT_EQ(ReadFile(pdfs[0]), before);
  EXPECT_TRUE(fs::exists(pdfs[2]));
}

TEST_F(PdfTextCopiesTest, WithoutTextOrWithoutATempFolderThePdfItselfIsShown) {
  {
    // A 10-byte limit makes every PDF too large for the extractor. With no text to write, the
    // viewer gets the original PDF paths.
    TestKit::ScopedSetting tiny("Pdf/MaxFileBytes", "10");  // the extractor gives nothing
    PdfTextCopies texts(pdfs, "docs/report.pdf");
    EXPECT_EQ(texts.ViewerPaths(), pdfs);
    EXPECT_TRUE(TempEntries().empty());  // nothing to write, so no folder either
  }
  // The capture starts before the second block so it records the warning logged there.
  TestKit::LogCapture log;
  {
    const std::string missingFolder = tmp / "missing";
    // TMPDIR names a folder that does not exist, so the private folder cannot be made. The PDFs
    // are shown instead and a log line explains why.
    ScopedEnv missing("TMPDIR", missingFolder.c_str());
    PdfTextCopies texts(pdfs, "docs/report.pdf");
    EXPECT_EQ(texts.ViewerPaths(), pdfs);
  }
  EXPECT_NE(log.Text().find("OpenSelectedResult: cannot create a private temp folder"), std::string::npos)
      << log.Text();
  EXPECT_TRUE(fs::exists(pdfs[0]));
}

class ResultNotesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SessionData session;
    session.name = "work";
    session.annotations["src/main.cpp"] = {{2, "check this", "2026-01-02 03:04:05"}};
    session.annotations["src/other.cpp"] = {{0, "keep", "2026-01-02 03:04:06"}};
    // Later checks read this file back, so a failed save ends the test here.
    ASSERT_TRUE(sessions.SaveSession(session));
  }
  // The session file read back through python's JSON reader.
  std::string SessionJson() {
    TestKit::CommandOutput run =
        TestKit::RunShell("python3 -m json.tool " + TestKit::ShellQuote(sessions.GetSessionFilePath("work")));
    EXPECT_EQ(run.exitCode, 0);
    return run.out;
  }

  ScopedTempDir dir;
  SessionManager sessions{dir / "sessions"};
};

TEST_F(ResultNotesTest, NotesLoadFromTheSessionAndAnEmptyListRemovesTheEntry) {
  auto notes = LoadResultNotes(sessions, "work", "src/main.cpp");
  ASSERT_TRUE(notes.has_value());
  ASSERT_EQ(notes->size(), 1u);
  EXPECT_EQ((*notes)[0].hunkIndex, 2);
  EXPECT_EQ((*notes)[0].text, "check this");
  EXPECT_FALSE(LoadResultNotes(sessions, "work", "src/none.cpp").has_value());

  // The added note holds double quotes, so the JSON text must store them escaped.
  notes->push_back({4, "and \"this\"", "2026-01-02 03:04:07"});
  ASSERT_TRUE(StoreResultNotes(sessions, "work", "src/main.cpp", *notes));
  EXPECT_NE(SessionJson().find("and \\\"this\\\""), std::string::npos);
  EXPECT_EQ(LoadResultNotes(sessions, "work", "src/main.cpp")->size(), 2u);

  // An empty list removes the file's whole entry, not just its notes, and leaves other files'
  // entries in place.
  ASSERT_TRUE(StoreResultNotes(sessions, "work", "src/main.cpp", {}));
  const std::string json = SessionJson();
  EXPECT_EQ(json.find("src/main.cpp"), std::string::npos) << json;
  EXPECT_NE(json.find("src/other.cpp"), std::string::npos) << json;
}

TEST_F(ResultNotesTest, WithoutASessionNameOrASessionNothingIsReadOrWritten) {
  // The timestamp shows that the failed stores below never rewrite the existing session file.
  const auto stamp = fs::last_write_time(sessions.GetSessionFilePath("work"));
  const std::vector<HunkAnnotation> notes = {{0, "lost", "2026-01-02 03:04:05"}};
  EXPECT_FALSE(LoadResultNotes(sessions, "", "src/main.cpp").has_value());
  EXPECT_FALSE(StoreResultNotes(sessions, "", "src/main.cpp", notes));
  // An unknown session name is refused, and no file is created for it.
  EXPECT_FALSE(StoreResultNotes(sessions, "gone", "src/main.cpp", notes));
  EXPECT_EQ(fs::last_write_time(sessions.GetSessionFilePath("work")), stamp);
  EXPECT_FALSE(fs::exists(sessions.GetSessionFilePath("gone")));
  // The sessions folder still holds exactly the one file written in SetUp.
  EXPECT_EQ(TestKit::EntriesStartingWith(dir / "sessions", "").size(), 1u);
}

TEST(FileOpenedNotice, OnlyAConnectedSessionIsTold) {
  // A null session is accepted and does nothing.
  AnnounceFileOpened(nullptr, "src/a.txt");  // no session: nothing to do
  auto idle = std::make_shared<TestKit::FakeCollabSession>();
  AnnounceFileOpened(idle, "src/a.txt");
  auto connected = std::make_shared<TestKit::FakeCollabSession>();
  connected->connected = true;
  AnnounceFileOpened(connected, "src/a \"b\".txt");
  // The notice is sent from another thread that holds its own shared_ptr copy. A use_count of 1
  // means that thread has let go, so `sent` can be read.
  ASSERT_TRUE(Eventually([&] { return connected.use_count() == 1; }));  // the thread has let go
  ASSERT_EQ(connected->sent.size(), 1u);
  // The message is JSON with type FILE_OPENED, the path with its quotes escaped, and an empty diff
  // field.
  EXPECT_NE(connected->sent[0].find(R"("type":"FILE_OPENED")"), std::string::npos) << connected->sent[0];
  EXPECT_NE(connected->sent[0].find(R"("file":"src/a \"b\".txt")"), std::string::npos) << connected->sent[0];
  EXPECT_NE(connected->sent[0].find(R"("diff":"")"), std::string::npos) << connected->sent[0];
  EXPECT_TRUE(idle->sent.empty());
}

TEST(FileOpenedNotice, AConnectedBrokerReceivesTheNotice) {
  TestKit::CliSandbox sandbox;
  const std::string brokerLogPath = sandbox / "broker.log";
  ScopedEnv brokerLog("FAKE_BROKER_LOG", brokerLogPath.c_str());
  auto session = std::make_shared<CollabSession>(TARNWELL_SOURCE_DIR "/tests/cli/fake_collab_broker.py");
  ASSERT_TRUE(session->Start("GUI"));
  AnnounceFileOpened(session, "docs/readme.md");
  // The send is asynchronous, so the broker's log is polled until the notice shows up.
  EXPECT_TRUE(Eventually([&] { return ReadFile(sandbox / "broker.log").find("FILE_OPENED") != std::string::npos; }));
  const std::string log = ReadFile(sandbox / "broker.log");
  EXPECT_NE(log.find(R"("file":"docs/readme.md")"), std::string::npos) << log;
  // Waiting until the sending thread drops its reference keeps it from outliving the disconnect
  // below.
  ASSERT_TRUE(Eventually([&] { return session.use_count() == 1; }));
  CollabSessionInfo info;
  // If the session file was written, it holds the broker's pid. That process is then sent SIGTERM
  // so it does not outlive the test.
  const bool announced = ReadCollabSessionFile(sandbox / (std::string("data/Tarnwell/") + kCollabSessionFileName), info);
  session->Disconnect();
  if (announced) ::kill(info.brokerPid, SIGTERM);
}

}  // namespace
}  // namespace Tarnwell
