/*
 * Normalizes one file's line ends to LF, and compares or counts line feeds in files opened the
 * same way through PinnedFile. Both NormalizeFileLineEndings overloads go through Rewrite, which
 * opens the file and checks that it is regular and, when a scanned copy is given, still the file
 * the scan saw. Rewrite then reads the file, refuses content with a zero byte, skips content with
 * no CR, and replaces the bytes through the same pinned file. DifferOnlyInLineEndings and
 * CountLineFeeds use the same open-then-read path and turn any failure into false or 0.
 */
#include "mainwindow/model/line_ending_rewrite.h"

#include "analysis/line_endings.h"
#include "core/logger.h"
#include "platform/pinned_file.h"

namespace Tarnwell {
namespace {

bool IsTheScannedFile(const struct stat& info, const FileInstance& copy) {
  if (info.st_size != copy.size) return false;
  // A device and inode of 0 both count as unrecorded, so only the size is compared; a same-sized
  // replacement then passes.
  if (copy.device == 0 && copy.inode == 0) return true;  // the scan could not tell
  return info.st_dev == copy.device && info.st_ino == copy.inode;
}

LineEndingRewrite Rewrite(const std::string& path, const FileInstance* scanned) {
  PinnedFile file;
  const PinnedFile::OpenResult opened = file.Open(path);
  if (opened == PinnedFile::OpenResult::kFailed) return LineEndingRewrite::Failed;
  // A file that no longer matches the scan is reported and logged exactly like a link or folder.
  if (opened == PinnedFile::OpenResult::kNotRegularFile || (scanned && !IsTheScannedFile(file.Info(), *scanned))) {
    Logger::Instance().Warning("MainFrame: " + path + " skipped: not a regular file");
    return LineEndingRewrite::NotRegularFile;
  }
  std::string content;
  if (!file.ReadAll(content)) return LineEndingRewrite::Failed;
  // The zero-byte test comes before the CR test, so a binary file that holds CR bytes is never
  // rewritten.
  if (content.find('\0') != std::string::npos) return LineEndingRewrite::NotText;
  if (content.find('\r') == std::string::npos) return LineEndingRewrite::NothingToChange;
  std::string error;
  if (!file.Replace(NormalizeLineEndings(content), &error)) {
    Logger::Instance().Warning("MainFrame: could not normalize the line endings of " + path + ": " + error);
    return LineEndingRewrite::Failed;
  }
  return LineEndingRewrite::Rewritten;
}

}  // namespace

LineEndingRewrite NormalizeFileLineEndings(const std::string& path) { return Rewrite(path, nullptr); }

LineEndingRewrite NormalizeFileLineEndings(const FileInstance& copy) { return Rewrite(copy.absolutePath, &copy); }

bool DifferOnlyInLineEndings(const FileInstance& a, const FileInstance& b) {
  std::string contents[2];
  const FileInstance* copies[2] = {&a, &b};
  for (int i = 0; i < 2; ++i) {
    PinnedFile file;
    if (file.Open(copies[i]->absolutePath) != PinnedFile::OpenResult::kOpened || !file.ReadAll(contents[i])) {
      return false;
    }
    if (contents[i].find('\0') != std::string::npos) return false;
  }
  // Byte-equal copies give false: "a\r\n" against "a\n" differ in bytes and normalize equal, so
  // true; "a\n" against "a\n" gives false.
  return contents[0] != contents[1] && NormalizeLineEndings(contents[0]) == NormalizeLineEndings(contents[1]);
}

uint64_t CountLineFeeds(const std::string& path) {
  PinnedFile file;
  uint64_t count = 0;
  // A failed open or count returns 0, the same as a readable file with no LF.
  if (file.Open(path) != PinnedFile::OpenResult::kOpened || !file.CountByte('\n', count)) return 0;
  return count;
}

}  // namespace Tarnwell
