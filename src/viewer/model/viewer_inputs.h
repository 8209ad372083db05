#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "viewer/model/info_line.h"

namespace Tarnwell {

// Whether a source's file could be read into its pane.
enum class PaneFileState {
  Loaded,
  Missing,     // the source lacks the file, or it was gone when the pane was loaded
  Unreadable,  // it is there but could not be read
};

// One source as the viewer window holds it: what a comparison run reads of its pane.
struct ViewerPaneSource {
  std::string content;  // the file's bytes exactly as read
  // A source whose file is not loaded takes no part in grouping and shows no lines: its pane is
  // empty (Missing) or shows readError (Unreadable).
  PaneFileState fileState = PaneFileState::Loaded;
  std::string readError;  // "Cannot read <path>: <reason>"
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
