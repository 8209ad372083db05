#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "viewer/model/info_line.h"

namespace Tarnwell {

// One source as the viewer window holds it: what a comparison run reads of its pane.
struct ViewerPaneSource {
  std::string content;                 // the file's bytes exactly as read
  bool hidden = false;                 // the panel is hidden (the source lacks the file): no part in grouping
  bool hasTextControl = true;          // false in image mode: no lines, the info line kNoTextControlInfoLine
  bool hasInfoLine = true;
  std::string filePath;                // empty: the source lacks the file
  std::optional<FileStamp> fileStamp;  // for the info line (ReadFileStamp); empty: could not be read
};

// The viewer's comparison options, with their defaults.
struct ViewerOptions {
  bool ignoreWhitespace = true;    // lines compare by CollapseWhitespace
  bool smartAlignment = true;      // AlignSourcesSmart before alignment by index
  bool showInvisible = false;      // display texts through MakeWhitespaceVisible
  bool normalizeLineEnds = false;  // NormalizeLineEndings before splitting
  bool collapseIdentical = true;   // CollapseIdenticalRows
  bool prettyPrint = false;        // PrettyPrintText before everything else
  int32_t collapseContext = 3;     // rows kept around a difference when collapsing
};

}  // namespace Tarnwell
