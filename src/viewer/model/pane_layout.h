#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "viewer/model/display_characters.h"
#include "viewer/model/pane_rows.h"

namespace Tarnwell {

// A pane's whole text as set into its control, and where its rows start.
struct PaneLayout {
  std::string text;                 // UTF-8 bytes: every display line followed by LF
  std::vector<int32_t> lineStarts;  // start of every row in display characters, plus the text's length
  DisplayCharacters characters{true};
};

PaneLayout LayOutPane(const PaneRows& rows);

}  // namespace Tarnwell
