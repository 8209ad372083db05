/*
 * Reads several ACF files and merges their key-value pairs into one entry per key, holding each
 * file's value at that file's position. From the merged entries it builds the comparison rows, the
 * title and the column titles. A file that fails to read keeps its position, so its keys show as
 * missing rather than shifting the other files' columns.
 */
#include "compare/model/acf_compare_model.h"

#include <algorithm>

namespace Tarnwell {

AcfEntries MergeAcfValues(const std::vector<AcfValues>& files) {
  AcfEntries entries;
  for (size_t file = 0; file < files.size(); ++file)
    for (const auto& [key, value] : files[file]) {
      // Every key's vector is sized to the file count, so a file without the key holds an empty
      // string there. For example, files {x:1} and {x:1, y:2} give x = ["1","1"] and y = ["","2"].
      std::vector<std::string>& values = entries[key];
      values.resize(files.size());
      values[file] = value;
    }
  return entries;
}

AcfComparisonInput ReadAcfComparison(const std::vector<std::string>& paths, const std::vector<std::string>& names) {
  AcfComparisonInput input;
  input.fileCount = paths.size();
  std::vector<AcfValues> files;
  for (size_t i = 0; i < paths.size(); ++i) {
    AcfReadResult read = ReadAcfFile(paths[i]);
    // A failure is named by the file's display name when one is given, else by its path.
    if (!read.ok) input.failures.push_back((i < names.size() ? names[i] : paths[i]) + ": " + read.error);
    // The values are pushed even on failure, keeping index i aligned with paths[i].
    files.push_back(std::move(read.values));
  }
  input.entries = MergeAcfValues(files);
  return input;
}

std::string AcfLoadFailedMessage(const std::vector<std::string>& failures) {
  std::string message =
      "Some files could not be read as ACF files; their keys are shown as missing. Check that each file "
      "exists, can be read and holds quoted keys and values.\n\nDetails: ";
  for (size_t i = 0; i < failures.size(); ++i) message += (i == 0 ? "" : "\n") + failures[i];
  return message;
}

AcfCompareTable BuildAcfCompareTable(const AcfEntries& entries, size_t fileCount, bool differencesOnly) {
  AcfCompareTable table;
  for (const auto& [key, values] : entries) {
    bool same = true;
    bool missing = false;
    // Each file is compared with the first. A value empty on one side only counts as missing and
    // outranks a plain difference: ["1", "", "2"] is missing at file 1 and different at file 2, so
    // the row is marked missing.
    for (size_t j = 1; j < fileCount; ++j) {
      if (j >= values.size()) {
        missing = true;
        same = false;
      } else if (values[j].empty() != values[0].empty()) {
        missing = true;
        same = false;
      } else if (values[j] != values[0]) {
        same = false;
      }
    }
    // Differences are counted before filtering, so the count includes rows left out when
    // differencesOnly is set.
    if (!same) ++table.differences;
    if (differencesOnly && same) continue;
    AcfCompareRow row;
    row.key = key;
    row.values.resize(fileCount);
    for (size_t i = 0; i < fileCount && i < values.size(); ++i) row.values[i] = values[i];
    row.status = same ? kAcfSameStatus : missing ? kAcfMissingStatus : kAcfDifferentStatus;
    if (!same) row.background = missing ? kAcfMissingColour : kAcfDifferentColour;
    table.rows.push_back(std::move(row));
  }
  return table;
}

std::string AcfCompareTitle(int differences) {
  return "ACF Comparison  -  " + std::to_string(differences) + " differences";
}

std::vector<std::string> AcfColumnTitles(size_t fileCount, const std::vector<std::string>& names) {
  std::vector<std::string> fileTitles;
  for (size_t i = 0; i < fileCount; ++i)
    fileTitles.push_back(i < names.size() ? names[i] : "File " + std::to_string(i + 1));
  // Duplicate titles get their 1-based position appended; the inner loop starts at i because
  // earlier matches were renamed already. For example, ["a.acf", "b.acf", "a.acf"] becomes ["a.acf
  // [1]", "b.acf", "a.acf [3]"].
  for (size_t i = 0; i < fileCount; ++i)
    if (std::count(fileTitles.begin(), fileTitles.end(), fileTitles[i]) > 1) {
      const std::string shared = fileTitles[i];
      for (size_t j = i; j < fileCount; ++j)
        if (fileTitles[j] == shared) fileTitles[j] = shared + " [" + std::to_string(j + 1) + "]";
    }
  std::vector<std::string> titles{kAcfKeyColumnTitle};
  titles.insert(titles.end(), fileTitles.begin(), fileTitles.end());
  titles.push_back(kAcfStatusColumnTitle);
  return titles;
}

}  // namespace Tarnwell
