#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "dialogs/model/box_text.h"
#include "sources/archive_reader.h"

namespace Tarnwell {

// What the archive commands say about the archive of the selected row (Archive Contents, and
// the first step of Archive with Folder and Two Archives). Every box has an OK button only.

// At most this many file lines are listed; folders get no line and do not count.
inline constexpr size_t kListedArchiveFiles = 20;

// "Could not determine archive path" ("Error"): the selected row has no present local file.
BoxText ArchivePathUnknownBox();

// "Could not open the archive file. ..." with the reader's reason ("Archive Error").
BoxText ArchiveOpenFailedBox(const std::string& readerError);

// "Archive: <file name>", "Contains <n> files:" counting every entry (folders too), then a line
// "<path> (<size> bytes)" for each of the first kListedArchiveFiles file entries, and
// "... and <n - 20> more files" when there are more than 20 entries.
std::string ArchiveListingText(const std::string& archivePath, const std::vector<ArchiveEntryInfo>& entries);

// Opens the archive without a passphrase and gives its listing ("Archive Contents"), or the
// reader's failure.
BoxText ArchiveContentsBox(const std::string& archivePath);

}  // namespace Tarnwell
