/*
 * Decides which row instances the media, version and image compare commands accept, by matching
 * the lower-cased tail after a path's last dot against fixed tables. The media and version kinds
 * each bundle a predicate with dialog texts, and SelectedFilesOf runs every instance of the
 * selected rows through that predicate. ImagePairOfRow instead stops at the first two image
 * instances and labels them by their source position.
 */
#include "mainwindow/model/specialised_compare_files.h"

#include <algorithm>
#include <array>

#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

// The path's text after its last dot (or from it on, dot included), lower-cased; empty
// without a dot.
std::string LowerTailFromLastDot(const std::string& path, bool withDot) {
  // rfind searches the whole path: "/a.b/c" yields "b/c", which matches no table.
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return "";
  return AsciiLower(path.substr(withDot ? dot : dot + 1));
}

template <size_t N>
bool IsOneOf(const std::string& text, const std::array<std::string_view, N>& entries) {
  // Rejects empty text up front, so a dotless path or one ending in a dot matches nothing.
  return !text.empty() && std::find(entries.begin(), entries.end(), text) != entries.end();
}

constexpr std::array<std::string_view, 15> kMediaExtensions = {
    "wav", "mp3", "mp4", "mkv", "avi", "mov", "flac", "aac", "m4a", "wmv", "wma", "ogg", "opus", "webm", "m4v"};
constexpr std::array<std::string_view, 5> kVersionExtensions = {"exe", "dll", "sys", "ocx", "drv"};
// These entries keep their leading dot because IsImageFile passes withDot as true.
constexpr std::array<std::string_view, 9> kImageExtensions = {".png",  ".jpg", ".jpeg", ".bmp", ".gif",
                                                              ".tiff", ".tif", ".webp", ".ico"};

}  // namespace

bool IsMediaFile(const std::string& path) { return IsOneOf(LowerTailFromLastDot(path, false), kMediaExtensions); }

bool IsVersionFile(const std::string& path) {
  return IsOneOf(LowerTailFromLastDot(path, false), kVersionExtensions);
}

bool IsImageFile(const std::string& path) { return IsOneOf(LowerTailFromLastDot(path, true), kImageExtensions); }

const MultiFileCompareKind kMediaCompareKind = {
    &IsMediaFile, "Select media files to compare",
    "Media files (*.wav;*.mp3;*.mp4;*.mkv;*.avi;*.mov;*.flac;*.aac;*.m4a;*.wmv;*.wma;*.ogg;*.opus;*.webm)|"
    "*.wav;*.mp3;*.mp4;*.mkv;*.avi;*.mov;*.flac;*.aac;*.m4a;*.wmv;*.wma;*.ogg;*.opus;*.webm|All files (*.*)|*.*",
    "Please select at most 8 files for media comparison."};

const MultiFileCompareKind kVersionCompareKind = {
    &IsVersionFile, "Select files to compare versions",
    "Executables (*.exe;*.dll;*.sys;*.ocx;*.drv)|*.exe;*.dll;*.sys;*.ocx;*.drv|All files (*.*)|*.*",
    "Please select at most 8 files for version comparison."};

std::vector<std::string> SelectedFilesOf(const std::vector<const ComparisonResult*>& rows,
                                         const MultiFileCompareKind& kind) {
  std::vector<std::string> paths;
  for (const ComparisonResult* row : rows) {
    if (row == nullptr) continue;
    for (const FileInstance& instance : row->instances) {
      // Absent instances and those with an empty path are dropped before kind.accepts runs.
      if (instance.exists && !instance.absolutePath.empty() && kind.accepts(instance.absolutePath))
        paths.push_back(instance.absolutePath);
    }
  }
  return paths;
}

ImagePair ImagePairOfRow(const ComparisonResult& row, const std::vector<SourceLocation>& sources) {
  ImagePair pair;
  // Counts every existing instance, image or not, so a row with two present files but only one
  // image still yields one path.
  if (row.ExistingCount() < 2) return pair;
  for (size_t i = 0; i < row.instances.size() && pair.paths.size() < 2; ++i) {
    const FileInstance& instance = row.instances[i];
    if (!instance.exists || instance.absolutePath.empty() || !IsImageFile(instance.absolutePath)) continue;
    pair.paths.push_back(instance.absolutePath);
    // The label index follows the instance index i, so instance i is taken to belong to source i.
    pair.labels.push_back(i < sources.size() ? sources[i].displayName : "");
  }
  return pair;
}

}  // namespace Tarnwell
