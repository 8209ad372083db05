/*
 * Builds the plain-text body of the File Properties box for one result row: the path and status,
 * then one block per source copy.
 */
#include "mainwindow/model/file_properties.h"

#include <cinttypes>
#include <cstdio>

namespace Tarnwell {

std::string FilePropertiesText(const ComparisonResult& row, const std::vector<SourceLocation>& sources) {
  std::string text = "File: " + row.relativePath + "\n\n";
  text += "Status: " + row.status + "\n\n";
  for (size_t i = 0; i < row.instances.size(); ++i) {
    const FileInstance& instance = row.instances[i];
    char heading[48];
    std::snprintf(heading, sizeof heading, "--- Source %zu", i + 1);
    text += heading;
    // The display name is added only when sources has an entry at that position, so a shorter list
    // leaves the later headings bare.
    if (i < sources.size()) text += " (" + sources[i].displayName + ")";
    text += " ---\n";
    if (instance.exists) {
      char size[64];
      // The cast to uint64_t keeps the PRIu64 format matched to the argument.
      std::snprintf(size, sizeof size, "Size: %" PRIu64 " bytes\n", static_cast<uint64_t>(instance.size));
      text += size;
      text += "Modified: " + instance.modified + "\n";
      text += "Path: " + instance.absolutePath + "\n";
    } else {
      text += "(File does not exist)\n";
    }
    text += "\n";
  }
  return text;
}

}  // namespace Tarnwell
