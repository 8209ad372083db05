/*
 * Keeps the Compare Specific Files list: adding skips duplicates by on-disk identity and caps the
 * list at eight, removing works by row index.
 */
#include "mainwindow/model/specific_files.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

namespace Tarnwell {

BoxText TooFewSpecificFilesBox() { return {"Select at least 2 files.", "Compare Files", BoxIcon::Warning}; }

bool IsSameSpecificFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code error;
  // Any filesystem error, such as a missing file, reads as not equivalent, leaving only the
  // byte-equal test above.
  return std::filesystem::equivalent(a, b, error) && !error;
}

void AddPickedFiles(std::vector<std::string>& files, const std::vector<std::string>& picked) {
  for (const std::string& path : picked) {
    // Checked before each path, so picks beyond the cap are dropped silently.
    if (files.size() >= kMaxSpecificFiles) return;
    const bool listed = std::any_of(files.begin(), files.end(),
                                    [&](const std::string& file) { return IsSameSpecificFile(file, path); });
    if (!listed) files.push_back(path);
  }
}

void RemoveFileRows(std::vector<std::string>& files, std::vector<size_t> rows) {
  // From the highest index down, so the lower ones still name their rows.
  std::sort(rows.begin(), rows.end(), std::greater<>());
  // Duplicate indices would otherwise erase two different rows.
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (size_t row : rows) {
    if (row < files.size()) files.erase(files.begin() + static_cast<std::ptrdiff_t>(row));
  }
}

}  // namespace Tarnwell
