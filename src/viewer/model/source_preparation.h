#pragma once
#include <string>
#include <vector>

#include "viewer/model/text_format.h"
#include "viewer/model/viewer_inputs.h"

namespace Tarnwell {

// One source ready for alignment.
struct PreparedSource {
  std::vector<std::string> lines;  // after pretty printing, line-ending normalisation and splitting
  TextFormat format;               // of the content as loaded; only for a pane with a text control
  std::string infoLine;            // empty for a pane without one
};

// Prepares source `index` in the fixed order: the format and info line of the loaded content,
// then PrettyPrintText (prettyPrint), NormalizeLineEndings (normalizeLineEnds), SplitLines. A
// pane without a text control has no lines and the info line kNoTextControlInfoLine; a source
// whose file is not loaded has no lines either, and the info line FileNotFoundText (Missing) or
// the file's date and size without encoding and line ending (Unreadable).
PreparedSource PrepareSource(const ViewerPaneSource& source, const ViewerOptions& options, size_t index);

}  // namespace Tarnwell
