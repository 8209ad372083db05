/*
 * Splits diff text into preview lines and gives each line a colour and weight chosen from its
 * first characters.
 */
#include "compare/model/patch_preview_lines.h"

namespace Tarnwell {

PatchLineStyle ClassifyPatchLine(std::string_view line) {
  // The added and removed tests run first, so "---" and "+++" reach the file-header test only
  // because their second character repeats the first.
  if (line.size() >= 2 && line[0] == '+' && line[1] != '+') return PatchLineStyle::kAdded;
  if (line.size() >= 2 && line[0] == '-' && line[1] != '-') return PatchLineStyle::kRemoved;
  if (!line.empty() && line[0] == '@') return PatchLineStyle::kHunkHeader;
  if (line.starts_with("---") || line.starts_with("+++")) return PatchLineStyle::kFileHeader;
  return PatchLineStyle::kPlain;
}

PaneLineLook LookOfPatchLine(PatchLineStyle style) {
  switch (style) {
    case PatchLineStyle::kAdded: return {RgbColour{0, 120, 0}, RgbColour{225, 255, 225}, false};
    case PatchLineStyle::kRemoved: return {RgbColour{180, 0, 0}, RgbColour{255, 225, 225}, false};
    case PatchLineStyle::kHunkHeader: return {RgbColour{0, 80, 160}, RgbColour{230, 240, 255}, false};
    case PatchLineStyle::kFileHeader: return {RgbColour{80, 80, 80}, std::nullopt, true};
    case PatchLineStyle::kPlain: break;
  }
  return {};
}

std::vector<StyledLine> PatchPreviewLines(const std::string& text) {
  std::vector<StyledLine> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t feed = text.find('\n', start);
    const size_t end = feed == std::string::npos ? text.size() : feed;
    std::string line = text.substr(start, end - start);
    // The appended line feed makes a bare "+" or "-" line two characters long, so an empty added
    // or removed line is still coloured: "+\n" counts as added.
    const PatchLineStyle style = ClassifyPatchLine(line + '\n');
    lines.push_back({std::move(line), LookOfPatchLine(style)});
    // When the text ends with a line feed, start lands on its size and the loop stops without an
    // empty last line.
    start = end + 1;
  }
  return lines;
}

}  // namespace Tarnwell
