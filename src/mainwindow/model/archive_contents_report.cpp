/*
 * Builds the archive-contents boxes. ArchiveContentsBox opens the archive with ArchiveReader and
 * no passphrase, then ArchiveListingText formats the entries it lists; a failed open becomes an
 * error box carrying the reader's reason.
 */
#include "mainwindow/model/archive_contents_report.h"

#include <filesystem>

namespace Tarnwell {

BoxText ArchivePathUnknownBox() { return {"Could not determine archive path", "Error", BoxIcon::Error}; }

BoxText ArchiveOpenFailedBox(const std::string& readerError) {
  return {
      "Could not open the archive file.\n\nThe file may be corrupted, password-protected, or in an unsupported "
      "format.\n\nDetails: " +
          readerError,
      "Archive Error", BoxIcon::Error};
}

std::string ArchiveListingText(const std::string& archivePath, const std::vector<ArchiveEntryInfo>& entries) {
  std::string text = "Archive: " + std::filesystem::path(archivePath).filename().string() + "\n\n";
  text += "Contains " + std::to_string(entries.size()) + " files:\n\n";
  size_t listed = 0;
  for (const ArchiveEntryInfo& entry : entries) {
    // The limit is checked before folders are skipped, so once 20 files are listed no further
    // entry is visited.
    if (listed == kListedArchiveFiles) break;
    if (entry.isDirectory) continue;
    text += entry.path + " (" + std::to_string(static_cast<unsigned long long>(entry.size)) + " bytes)\n";
    ++listed;
  }
  // The remainder compares all entries, folders included, with the limit: 25 entries with 3
  // folders list 20 files and then "... and 5 more files".
  if (entries.size() > kListedArchiveFiles) {
    text += "\n... and " + std::to_string(entries.size() - kListedArchiveFiles) + " more files";
  }
  return text;
}

BoxText ArchiveContentsBox(const std::string& archivePath) {
  ArchiveReader reader;
  try {
    // A false return gives the reader's own LastError. A filesystem_error thrown while opening is
    // caught here; any other exception reaches the caller.
    if (!reader.Open(archivePath, "")) return ArchiveOpenFailedBox(reader.LastError());
  } catch (const std::filesystem::filesystem_error& error) {
    return ArchiveOpenFailedBox(error.what());
  }
  return {ArchiveListingText(archivePath, reader.ListEntries()), "Archive Contents", BoxIcon::Information};
}

}  // namespace Tarnwell
