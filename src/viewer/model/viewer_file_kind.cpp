/*
 * Decides from the compared file's name which views the window offers: FileTypeExtension reduces
 * the name to a lowercase extension that the image and HTML tests look up in fixed lists, while
 * the Markdown test matches the suffix directly. ViewChoiceEntries and ViewModeFromChoiceText map
 * between choice texts and ViewMode.
 */
#include "viewer/model/viewer_file_kind.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

template <size_t N>
bool IsOneOf(const std::string& extension, const std::array<std::string_view, N>& names) {
  return std::find(names.begin(), names.end(), extension) != names.end();
}

}  // namespace

std::string FileTypeExtension(const std::string& fileName) {
  const size_t dot = fileName.rfind('.');
  // ".gitignore" and "notes." give an empty extension, which matches no list; "x.tar.PNG" gives
  // "png".
  if (dot == std::string::npos || dot == 0 || dot + 1 == fileName.size()) return {};
  return AsciiLower(fileName.substr(dot + 1));
}

bool IsImageFileName(const std::string& fileName) {
  static constexpr std::array<std::string_view, 9> kImageExtensions = {"png", "jpg",  "jpeg", "bmp", "gif",
                                                                        "tif", "tiff", "ico",  "cur"};
  return IsOneOf(FileTypeExtension(fileName), kImageExtensions);
}

bool IsHtmlFileName(const std::string& fileName) {
  static constexpr std::array<std::string_view, 3> kHtmlExtensions = {"html", "htm", "xhtml"};
  return IsOneOf(FileTypeExtension(fileName), kHtmlExtensions);
}

bool IsMarkdownFileName(const std::string& fileName) {
  // This test does not go through FileTypeExtension, so a name that is just ".md" counts.
  return fileName.ends_with(".md") || fileName.ends_with(".MD");
}

std::vector<std::string> ViewChoiceEntries(bool isHtmlFile, bool isMarkdownFile) {
  std::vector<std::string> entries = {"Text", "Hex"};
  if (isHtmlFile) entries.push_back("Web View");
  if (isMarkdownFile) entries.push_back("Markdown");
  return entries;
}

ViewMode ViewModeFromChoiceText(const std::string& entry) {
  if (entry == "Hex") return ViewMode::Hex;
  if (entry == "Web View") return ViewMode::WebView;
  if (entry == "Markdown") return ViewMode::Markdown;
  return ViewMode::Text;
}

}  // namespace Tarnwell
