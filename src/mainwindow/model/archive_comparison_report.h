#pragma once
#include <string>

#include "dialogs/model/box_text.h"
#include "sources/archive_comparison_result.h"

namespace Tarnwell {

// What Archive with Folder and Two Archives ask and report. Both compare without passphrases
// and block their caller until the comparison is complete.

inline constexpr char kArchiveFolderPickerTitle[] = "Select Directory to Compare With Archive";
inline constexpr char kSecondArchivePickerTitle[] = "Select Second Archive to Compare";
inline constexpr char kSecondArchiveWildcard[] = "ZIP files (*.zip)|*.zip|All files (*.*)|*.*";

// "Archive vs Directory Comparison": the archive's file name, the folder's last component
// (empty for "/"), then the identical, different, only-in-archive and only-in-directory counts.
std::string ArchiveFolderComparisonText(const std::string& archivePath, const std::string& folderPath,
                                        const ArchiveComparisonResult& result);

// "Archive vs Archive Comparison": both file names and the four counts.
std::string ArchivePairComparisonText(const std::string& firstPath, const std::string& secondPath,
                                      const ArchiveComparisonResult& result);

// "Comparison failed: " + error ("Error").
BoxText ArchiveComparisonFailedBox(const std::string& error);

// Runs the comparison and gives its summary ("Comparison Results") or its failure.
BoxText CompareArchiveWithFolderBox(const std::string& archivePath, const std::string& folderPath);
BoxText CompareArchivesBox(const std::string& firstPath, const std::string& secondPath);

}  // namespace Tarnwell
