#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "records/comparison_result.h"
#include "records/source_location.h"

namespace Tarnwell {

// Which files the media, version and image commands hand to their compare windows. Every
// extension test lower-cases ASCII letters and compares exactly; the extension is searched from
// the last dot of the whole path, so a dot only in a folder name ("/data.old/readme") gives no
// match. An empty path passes no test.

// The text after the last dot is one of the 15 audio and video extensions (m4v included).
bool IsMediaFile(const std::string& path);
// The text after the last dot is exe, dll, sys, ocx or drv.
bool IsVersionFile(const std::string& path);
// The text from the last dot on is one of the 9 image extensions (".ico" included).
bool IsImageFile(const std::string& path);

// At most this many files go to the media or the version window.
inline constexpr size_t kMaxComparedFiles = 8;

// What the media and the version command differ in.
struct MultiFileCompareKind {
  bool (*accepts)(const std::string& path);
  std::string_view pickerMessage;   // the file dialog's message
  std::string_view wildcard;        // the file dialog's filter
  std::string_view tooManyMessage;  // the "Too Many Files" box
};
extern const MultiFileCompareKind kMediaCompareKind;
extern const MultiFileCompareKind kVersionCompareKind;
inline constexpr std::string_view kTooManyFilesCaption = "Too Many Files";

// The paths the selected rows offer, row after row and in source order within a row: every
// present instance with a local path that kind accepts. Null rows (folder items) add nothing;
// paths are not de-duplicated.
std::vector<std::string> SelectedFilesOf(const std::vector<const ComparisonResult*>& rows,
                                         const MultiFileCompareKind& kind);

// Two images and their labels for the image window.
struct ImagePair {
  std::vector<std::string> paths;
  std::vector<std::string> labels;
};

// The first two present image files of row, each labelled with its source's display name
// (empty when sources is shorter); fewer than two paths when the row does not offer two, and
// none when fewer than two of its instances exist.
ImagePair ImagePairOfRow(const ComparisonResult& row, const std::vector<SourceLocation>& sources);

inline constexpr std::string_view kImageWildcard =
    "Image files (*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.tiff;*.tif;*.webp)|"
    "*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.tiff;*.tif;*.webp|All files (*.*)|*.*";
inline constexpr std::string_view kFirstImageMessage = "Select first image";
inline constexpr std::string_view kSecondImageMessage = "Select second image";
inline constexpr std::string_view kFirstImageLabel = "Image 1";
inline constexpr std::string_view kSecondImageLabel = "Image 2";

}  // namespace Tarnwell
