#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "compare/model/styled_pane_line.h"

namespace Tarnwell {

// How the patch generator's preview draws one line of diff text.
enum class PatchLineStyle { kPlain, kAdded, kRemoved, kHunkHeader, kFileHeader };

// The style of line, given with its line feed: "+" not followed by "+" is added, "-" not
// followed by "-" removed, "@" a hunk header, "---"/"+++" a file header, anything else plain
// (so "++x", "--x" and a "\ No newline" marker stay plain).
PatchLineStyle ClassifyPatchLine(std::string_view line);

// The colours and weight of a style: green on light green, red on light red, blue on light
// blue, grey bold, nothing.
PaneLineLook LookOfPatchLine(PatchLineStyle style);

// The lines of text split at line feeds (a last line without one counts, the empty rest after a
// final one does not), each with the look of its style.
std::vector<StyledLine> PatchPreviewLines(const std::string& text);

}  // namespace Tarnwell
