/*
 * Builds the message boxes for the archive-versus-folder and archive-versus-archive commands. Each
 * public Box function gives RunComparison a lambda that calls one ArchiveComparer method with
 * empty passphrases. RunComparison turns a thrown exception or an unsuccessful result into the
 * failure box. Otherwise it formats the summary with the matching text function, whose counts come
 * from CountLines.
 */
#include "mainwindow/model/archive_comparison_report.h"

#include <exception>
#include <filesystem>

#include "sources/archive_comparer.h"

namespace Tarnwell {
namespace {

// filename() is empty for a path that ends in a separator, so "/" or "dir/" show an empty name.
std::string LastComponent(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// One count per line, e.g. ("Identical: ", 3) gives "Identical: 3\n".
std::string Line(const char* label, int32_t count) { return std::string(label) + std::to_string(count) + "\n"; }

// The four counts, and the files that could not be compared, which none of them holds.
std::string CountLines(const ArchiveComparisonResult& result, const char* firstOnly, const char* secondOnly) {
  std::string text = Line("Identical: ", result.identical) + Line("Different: ", result.different) +
                     Line(firstOnly, result.onlyInFirst) + Line(secondOnly, result.onlyInSecond);
  // The errors line is added only when errors is positive, so a clean run shows exactly four
  // lines.
  if (result.errors > 0) text += Line("Could not be compared: ", result.errors);
  return text;
}

// Compare is any callable that takes an ArchiveComparer& and returns a result; summary chooses the
// folder or the pair wording.
template <class Compare>
BoxText RunComparison(Compare compare, const std::string& firstPath, const std::string& secondPath,
                      std::string (*summary)(const std::string&, const std::string&, const ArchiveComparisonResult&)) {
  ArchiveComparisonResult result;
  // The comparer is built inside the try, so a throw from its constructor also becomes the failure
  // box; only std::exception and its subclasses are caught here.
  try {
    ArchiveComparer comparer;
    result = compare(comparer);
  } catch (const std::exception& error) {
    return ArchiveComparisonFailedBox(error.what());
  }
  // A comparison can return without throwing and still report failure through success and error.
  if (!result.success) return ArchiveComparisonFailedBox(result.error);
  return {summary(firstPath, secondPath, result), "Comparison Results", BoxIcon::Information};
}

}  // namespace

std::string ArchiveFolderComparisonText(const std::string& archivePath, const std::string& folderPath,
                                        const ArchiveComparisonResult& result) {
  return "Archive vs Directory Comparison\n\nArchive: " + LastComponent(archivePath) +
         "\nDirectory: " + LastComponent(folderPath) + "\n\n" +
         CountLines(result, "Only in archive: ", "Only in directory: ");
}

std::string ArchivePairComparisonText(const std::string& firstPath, const std::string& secondPath,
                                      const ArchiveComparisonResult& result) {
  return "Archive vs Archive Comparison\n\nArchive 1: " + LastComponent(firstPath) +
         "\nArchive 2: " + LastComponent(secondPath) + "\n\n" +
         CountLines(result, "Only in archive 1: ", "Only in archive 2: ");
}

BoxText ArchiveComparisonFailedBox(const std::string& error) {
  return {"Comparison failed: " + error, "Error", BoxIcon::Error};
}

BoxText CompareArchiveWithFolderBox(const std::string& archivePath, const std::string& folderPath) {
  return RunComparison(
      [&](ArchiveComparer& comparer) { return comparer.CompareWithDirectory(archivePath, folderPath, ""); },
      archivePath, folderPath, ArchiveFolderComparisonText);
}

BoxText CompareArchivesBox(const std::string& firstPath, const std::string& secondPath) {
  return RunComparison(
      [&](ArchiveComparer& comparer) { return comparer.CompareArchives(firstPath, secondPath, "", ""); }, firstPath,
      secondPath, ArchivePairComparisonText);
}

}  // namespace Tarnwell
