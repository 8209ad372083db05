#include "dialogs/model/source_row_validation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/model/source_row_fixtures.h"
#include "sources/git_test_repository.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::Row;

class SourceRowValidationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_ / "folder");
    TestKit::WriteFile(dir_ / "archive.zip", "PK");
  }

  std::string Check(const SourceRowModel& row, size_t number = 1) const {
    return ValidateRow(row, number, noPolicy_).value_or("");
  }

  TestKit::ScopedTempDir dir_;
  TestKit::ScopedTempDir policyDir_;
  AdminPolicy noPolicy_{policyDir_ / "none.ini"};
};

TEST_F(SourceRowValidationTest, EachKindHasItsRules) {
  TestKit::GitTestRepository repository;
  const std::string folder = dir_ / "folder";
  const std::string archive = dir_ / "archive.zip";
  const std::string missing = dir_ / "missing";
  struct Case {
    SourceRowModel row;
    std::string message;  // "" passes
  };
  const Case cases[] = {
      {Row(SourceKind::Local, ""), "Source 1: Path cannot be empty"},
      {Row(SourceKind::Local, folder), ""},
      {Row(SourceKind::Local, missing), "Source 1: Directory does not exist"},
      {Row(SourceKind::Local, archive), "Source 1: Path is not a directory"},
      {Row(SourceKind::GitHub, "https://github.com/o/r/tree/dev"), ""},
      {Row(SourceKind::GitHub, "GitHub.com/o/r"), ""},
      {Row(SourceKind::GitHub, "http://github.com/o/r"), "Source 1: Invalid GitHub URL"},
      {Row(SourceKind::GitHub, "https://evil.example/github.com/o/r"), "Source 1: Invalid GitHub URL"},
      {Row(SourceKind::GitHub, "https://github.com:444/o/r"), "Source 1: Invalid GitHub URL"},
      {Row(SourceKind::GitHub, "https://github.com/o"), "Source 1: Invalid GitHub URL"},
      {Row(SourceKind::GitHub, "https://github.com/o/r..x"), "Source 1: Invalid GitHub URL"},
      {Row(SourceKind::Git, repository.WorkTree(), "main"), ""},
      {Row(SourceKind::Git, repository.GitDir(), "develop"), ""},
      {Row(SourceKind::Git, folder, "main"), "Source 1: Not a valid Git repository"},
      {Row(SourceKind::Git, repository.GitDir()), "Source 1: Please select a branch"},
      {Row(SourceKind::Git, ""), "Source 1: Path cannot be empty"},
      {Row(SourceKind::Ftp, "ftp://h"), ""},
      {Row(SourceKind::Ftp, "ftps://h/p"), ""},
      {Row(SourceKind::Ftp, "sftp://h"), ""},
      {Row(SourceKind::Ftp, "FTP://h"), "Source 1: Invalid FTP URL (must start with ftp://, ftps://, or sftp://)"},
      {Row(SourceKind::Ftp, "h/p"), "Source 1: Invalid FTP URL (must start with ftp://, ftps://, or sftp://)"},
      {Row(SourceKind::ArchiveFile, archive), ""},
      {Row(SourceKind::ArchiveFile, missing), "Source 1: Archive file does not exist"},
      {Row(SourceKind::ArchiveFile, folder), "Source 1: Path is a directory, not an archive file"},
      {Row(SourceKind::WebUrl, "http://site.example"), ""},
      {Row(SourceKind::WebUrl, "HTTPS://site.example"), "Source 1: Web URL must start with http:// or https://"},
      {Row(SourceKind::S3Bucket, "anything"), ""},
      {Row(SourceKind::S3Bucket, ""), "Source 1: Path cannot be empty"},
      {Row(SourceKind::WebDav, "https://dav.example/files"), ""},
      {Row(SourceKind::WebDav, "dav://dav.example"), "Source 1: WebDAV URL must start with http:// or https://"},
      {Row(SourceKind::Svn, "svn+ssh://svn.example/r"), ""},
      {Row(SourceKind::Svn, "file:///srv/svn"), ""},
      {Row(SourceKind::Svn, "git://svn.example/r"),
       "Source 1: SVN URL must start with svn://, svn+ssh://, http://, https://, or file://"},
      {Row(SourceKind::Clipboard, ""), ""},
      {Row(SourceKind::Dropbox, ""), ""},
      {Row(SourceKind::OneDrive, ""), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Check(c.row), c.message) << "kind " << static_cast<int>(c.row.kind) << ": " << c.row.pathText;
  }
}

TEST_F(SourceRowValidationTest, OnlyTheFirstFailingRowIsReported) {
  std::vector<SourceRowModel> rows = {Row(SourceKind::Local, dir_ / "folder"), Row(SourceKind::WebUrl, "x"),
                                      Row(SourceKind::Local, "")};
  std::string message = "before";
  EXPECT_FALSE(ValidateRows(rows, noPolicy_, message));
  EXPECT_EQ(message, "Source 2: Web URL must start with http:// or https://");

  rows.resize(1);
  rows.push_back(Row(SourceKind::Clipboard, ""));
  message = "before";
  EXPECT_TRUE(ValidateRows(rows, noPolicy_, message));
  EXPECT_EQ(message, "before");
}

TEST_F(SourceRowValidationTest, ASwitchedOffKindFailsAlsoWhenItWasRestored) {
  AdminPolicy policy = TestKit::PolicyFrom(policyDir_, "disable_ftp_access=true\ndisable_dropbox_access=1\n");
  EXPECT_EQ(ValidateRow(Row(SourceKind::Ftp, "ftp://h/p"), 2, policy),
            "FTP source type has been disabled by your administrator.");
  EXPECT_EQ(ValidateRow(Row(SourceKind::Dropbox, ""), 1, policy),
            "Dropbox source type has been disabled by your administrator.");
  EXPECT_EQ(ValidateRow(Row(SourceKind::Local, dir_ / "folder"), 1, policy), std::nullopt);
}

TEST_F(SourceRowValidationTest, APathWhoseStatusCannotBeReadSaysWhy) {
  const std::string loop = dir_ / "loop";
  std::filesystem::create_symlink(loop, loop);
  EXPECT_EQ(Check(Row(SourceKind::Local, loop)), "Source 1: Cannot access path: Too many levels of symbolic links");
  EXPECT_EQ(Check(Row(SourceKind::ArchiveFile, loop + "/a.zip")),
            "Source 1: Cannot access path: Too many levels of symbolic links");
  // A dangling link is simply absent.
  std::filesystem::create_symlink(dir_ / "nowhere", dir_ / "dangling");
  EXPECT_EQ(Check(Row(SourceKind::Local, dir_ / "dangling")), "Source 1: Directory does not exist");
}

}  // namespace
}  // namespace Tarnwell
