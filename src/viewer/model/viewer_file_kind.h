#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tarnwell {

// What the viewer makes of the compared file's name; decided once when the window is built.

// The file's extension for the type tests: the text after the last '.', in small letters;
// empty when the name has no '.' or the '.' is its first or last character.
std::string FileTypeExtension(const std::string& fileName);

// png, jpg, jpeg, bmp, gif, tif, tiff, ico or cur in any letter case: the window shows images.
bool IsImageFileName(const std::string& fileName);

// html, htm or xhtml in any letter case.
bool IsHtmlFileName(const std::string& fileName);

// The name ends in ".md" or ".MD" exactly (".Md" and ".mD" do not count).
bool IsMarkdownFileName(const std::string& fileName);

// The panes' view modes, as the View choice offers them.
enum class ViewMode : int32_t { Text = 0, Hex = 1, WebView = 2, Markdown = 3 };

// The View choice's entries: "Text", "Hex", then "Web View" for an HTML file and "Markdown"
// for a Markdown file.
std::vector<std::string> ViewChoiceEntries(bool isHtmlFile, bool isMarkdownFile);

// The mode of a View choice entry; Text for any other text.
ViewMode ViewModeFromChoiceText(const std::string& entry);

}  // namespace Tarnwell
