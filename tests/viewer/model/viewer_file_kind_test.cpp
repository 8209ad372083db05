/*
 * Checks how a file name picks the viewer's mode (image, HTML or Markdown by extension), which
 * entries the view choice offers, and how a chosen entry's text maps back to a ViewMode.
 */
#include "viewer/model/viewer_file_kind.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

TEST(ViewerFileKind, DecidesTheModeAndTheViewChoiceByName) {
  // The extension is read after the last dot of the last path part, so "a.html.bak" and
  // "dir.png/readme" match nothing; Markdown matches only in all-lower or all-upper case, and a
  // bare ".md" counts while ".png" is not an image.
  const struct {
    std::string name;
    bool image;
    bool html;
    bool markdown;
  } cases[] = {
      {"photo.JPEG", true, false, false},   {"icons/app.ico", true, false, false},
      {"pointer.cur", true, false, false},  {"scan.TIFF", true, false, false},
      {"notes.md", false, false, true},     {"NOTES.MD", false, false, true},
      {"Notes.Md", false, false, false},    {"notes.mD", false, false, false},
      {"md", false, false, false},          {".md", false, false, true},
      {"index.XHTML", false, true, false},  {"a.htm", false, true, false},
      {"a.html", false, true, false},       {"a.html.bak", false, false, false},
      {"Makefile", false, false, false},    {"trailing.", false, false, false},
      {".png", false, false, false},        {"dir.png/readme", false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsImageFileName(c.name), c.image) << c.name;
    EXPECT_EQ(IsHtmlFileName(c.name), c.html) << c.name;
    EXPECT_EQ(IsMarkdownFileName(c.name), c.markdown) << c.name;
  }
}

TEST(ViewerFileKind, OffersWebViewAndMarkdownOnlyForTheirFiles) {
  using Entries = std::vector<std::string>;
  EXPECT_EQ(ViewChoiceEntries(false, false), (Entries{"Text", "Hex"}));
  EXPECT_EQ(ViewChoiceEntries(true, false), (Entries{"Text", "Hex", "Web View"}));
  EXPECT_EQ(ViewChoiceEntries(false, true), (Entries{"Text", "Hex", "Markdown"}));
  EXPECT_EQ(ViewChoiceEntries(true, true), (Entries{"Text", "Hex", "Web View", "Markdown"}));
}

TEST(ViewerFileKind, ReadsTheModeOfAChoiceEntry) {
  EXPECT_EQ(ViewModeFromChoiceText("Text"), ViewMode::Text);
  EXPECT_EQ(ViewModeFromChoiceText("Hex"), ViewMode::Hex);
  EXPECT_EQ(ViewModeFromChoiceText("Web View"), ViewMode::WebView);
  EXPECT_EQ(ViewModeFromChoiceText("Markdown"), ViewMode::Markdown);
  // Only the exact entry text selects a mode; a differently cased or empty text falls back to
  // Text.
  EXPECT_EQ(ViewModeFromChoiceText("hex"), ViewMode::Text);
  EXPECT_EQ(ViewModeFromChoiceText(""), ViewMode::Text);
}

}  // namespace
}  // namespace Tarnwell
