// The "Add/Edit Source" dialog's kinds, button states and returned source, without a window.
#include "viewer/model/add_source_model.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

TEST(AddSourceModelTest, TheSevenKindsAndWhatTheirButtonAndHintDo) {
  // One row per kind: its choice entry, whether Browse is enabled, the button's text and hint, and
  // what Browse opens.
  struct Case {
    int32_t type;
    const char* label;  // the choice entry, or nullptr for a kind without one
    bool enabled;
    const char* buttonLabel;
    const char* hint;
    AddSourceBrowse browse;
  };
  // Kinds without a choice entry, and the unknown value -1, fall back to the Local Directory
  // entry.
  const Case cases[] = {
      {LOCAL_PATH, "Local Directory", true, "Browse...", "", AddSourceBrowse::Folder},
      {GITHUB_REPO, "GitHub Repository", false, "Browse...", "", AddSourceBrowse::None},
      {GITHUB_URL, nullptr, false, "Browse...", "", AddSourceBrowse::None},
      {GIT_REPO, "Git Repository", true, "Browse...", "", AddSourceBrowse::GitFolder},
      {FTP_SERVER, "FTP Server", true, "Configure...", "", AddSourceBrowse::FtpDialog},
      {SFTP_SERVER, "SFTP Server", true, "Configure...", "", AddSourceBrowse::FtpDialog},
      {ARCHIVE_FILE, "Archive File", true, "Browse...", "/path/to/archive.zip", AddSourceBrowse::ArchiveFile},
      {WEB_URL, "Web URL", false, "Browse...", "https://example.com/project", AddSourceBrowse::None},
      {CLIPBOARD, nullptr, false, "Browse...", "", AddSourceBrowse::None},
      {S3_BUCKET, nullptr, false, "Browse...", "", AddSourceBrowse::None},
      {SNAPSHOT, nullptr, false, "Browse...", "", AddSourceBrowse::None},
      {-1, nullptr, false, "Browse...", "", AddSourceBrowse::None},
  };
  std::vector<std::string> labels;
  for (const AddSourceKind& kind : AddSourceKinds()) labels.push_back(kind.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"Local Directory", "GitHub Repository", "Git Repository", "FTP Server",
                                              "SFTP Server", "Archive File", "Web URL"}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const int index = AddSourceChoiceIndexOf(c.type);
    // Index 0 is "Local Directory", the fallback for any kind without an entry.
    EXPECT_EQ(labels.at(static_cast<size_t>(index)), c.label ? c.label : "Local Directory");
    if (c.label) {
      // Picking an entry's index gives that entry's kind whatever the previous kind was, SNAPSHOT
      // here.
      EXPECT_EQ(AddSourceTypeAfterChoice(index, SNAPSHOT), c.type);
    }
    const AddSourceBrowseState state = AddSourceBrowseStateOf(c.type);
    EXPECT_EQ(state.enabled, c.enabled);
    EXPECT_EQ(state.label, c.buttonLabel);
    EXPECT_EQ(state.hint, c.hint);
    EXPECT_EQ(AddSourceBrowseOf(c.type), c.browse);
  }
  EXPECT_EQ(AddSourceTypeAfterChoice(-1, SNAPSHOT), SNAPSHOT);  // no entry picked: the kind stays
  // Index 7 lies past the seven entries (0..6), so the kind stays as it was.
  EXPECT_EQ(AddSourceTypeAfterChoice(7, S3_BUCKET), S3_BUCKET);
}

TEST(AddSourceModelTest, TheExamplesUseLinuxPaths) {
  EXPECT_EQ(AddSourceExamplesText(),
            "Examples:\n  Local: /projects/myapp\n  GitHub: https://github.com/user/repo\n"
            "  Git Branch: /projects/repo/.git (then enter branch name)\n"
            "  Git Tag: /projects/repo/.git (then enter tag name)\n"
            "  Git Commit: /projects/repo/.git (then enter commit hash)");
}

// A complete FTP-style record with every connection field filled. Only its kind varies.
SourceLocation FtpRecord(int32_t type) {
  SourceLocation record;
  record.type = type;
  record.location = "sftp://files.example:2222/pub";
  record.displayName = "Files";
  record.ftpHost = "files.example";
  record.ftpPort = 2222;
  record.ftpUser = "alice";
  record.ftpPassword = "pw";
  record.ftpRemotePath = "/pub";
  return record;
}

TEST(AddSourceModelTest, AConfirmedFtpRecordIsReturnedWholeWhateverTheFieldsSay) {
  AddSourceEntries entries;
  entries.sourceType = FTP_SERVER;  // "FTP Server" chosen, an SFTP record confirmed
  // configured stands for a record confirmed through Configure.
  entries.configured = FtpRecord(SFTP_SERVER);
  entries.location = "edited afterwards";
  // The whole record comes back: its SFTP kind wins over the FTP choice, and its location wins
  // over the edited one.
  const SourceLocation result = AddSourceResult(entries);
  EXPECT_EQ(result.type, SFTP_SERVER);
  EXPECT_EQ(result.location, "sftp://files.example:2222/pub");
  EXPECT_EQ(result.ftpHost, "files.example");
  EXPECT_EQ(result.ftpPassword, "pw");

  entries.sourceType = LOCAL_PATH;  // another kind picked later: the fields count
  EXPECT_EQ(AddSourceResult(entries).type, LOCAL_PATH);
  // Once Local Directory is picked, the configured record's fields are left out.
  EXPECT_EQ(AddSourceResult(entries).ftpHost, "");
}

TEST(AddSourceModelTest, ANewSourceHasOnlyKindLocationAndNameAndAnEmptyNameIsTheLocation) {
  AddSourceEntries entries;
  entries.sourceType = GITHUB_REPO;
  entries.location = "https://github.com/user/repo";
  SourceLocation result = AddSourceResult(entries);
  EXPECT_EQ(result.type, GITHUB_REPO);
  // An empty display name takes the location.
  EXPECT_EQ(result.displayName, "https://github.com/user/repo");
  // A GitHub address is not split into owner and repository fields.
  EXPECT_EQ(result.owner, "");
  EXPECT_EQ(result.repo, "");

  entries.sourceType = FTP_SERVER;  // never configured
  entries.location = "ftp://host/";
  entries.displayName = "Host";
  result = AddSourceResult(entries);
  EXPECT_EQ(result.type, FTP_SERVER);
  EXPECT_EQ(result.displayName, "Host");
  // Without Configure, no FTP field gets a value.
  EXPECT_EQ(result.ftpHost, "");
}

TEST(AddSourceModelTest, AnEditedSourceKeepsWhatTheDialogDoesNotShow) {
  AddSourceEntries entries;
  // initial is the record being edited.
  entries.initial = FtpRecord(SFTP_SERVER);
  entries.sourceType = SFTP_SERVER;
  entries.location = "sftp://elsewhere/";
  entries.displayName = "Renamed";
  SourceLocation result = AddSourceResult(entries);
  EXPECT_EQ(result.displayName, "Renamed");
  // The kind and location are unchanged, so the hidden connection fields survive the rename.
  EXPECT_EQ(result.ftpHost, "files.example");  // Configure was not used
  EXPECT_EQ(result.ftpPassword, "pw");

  SourceLocation tag;
  tag.type = GIT_REPO;
  tag.location = "git:///repos/a#v1";
  tag.gitRepoPath = "/repos/a";
  tag.gitRef = "v1";
  tag.gitRefKind = GIT_REF_TAG;
  entries = {};
  entries.initial = tag;
  entries.sourceType = GIT_REPO;
  entries.location = tag.location;
  entries.displayName = "Release";
  result = AddSourceResult(entries);
  // The same location keeps the repository path, ref and ref kind.
  EXPECT_EQ(result.gitRefKind, GIT_REF_TAG);
  EXPECT_EQ(result.gitRepoPath, "/repos/a");
  EXPECT_EQ(result.gitRef, "v1");

  entries.location = "git:///repos/b#v2";  // a new address: the old repository fields go
  result = AddSourceResult(entries);
  // The ref kind stays even when the path and ref are cleared.
  EXPECT_EQ(result.gitRefKind, GIT_REF_TAG);
  EXPECT_EQ(result.gitRepoPath, "");
  EXPECT_EQ(result.gitRef, "");

  SourceLocation bucket;  // a kind the choice cannot show keeps its kind and its settings
  bucket.type = S3_BUCKET;
  bucket.location = "s3://bucket/prefix";
  bucket.s3Bucket = "bucket";
  entries = {};
  entries.initial = bucket;
  entries.sourceType = S3_BUCKET;
  entries.location = "s3://bucket/prefix";
  result = AddSourceResult(entries);
  EXPECT_EQ(result.type, S3_BUCKET);
  EXPECT_EQ(result.s3Bucket, "bucket");

  entries.sourceType = LOCAL_PATH;  // a new kind starts afresh
  // With a kind different from the edited record's, its S3 settings are dropped.
  EXPECT_EQ(AddSourceResult(entries).s3Bucket, "");
}

}  // namespace
}  // namespace Tarnwell
