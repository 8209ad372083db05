/*
 * Turns a pane source into lines and an info line. It stops early for panes without a text control
 * or whose file did not load, so only loaded content is split.
 */
#include "viewer/model/source_preparation.h"

#include "analysis/line_endings.h"
#include "viewer/model/pane_loading.h"
#include "viewer/model/pretty_print.h"
#include "viewer/model/text_transforms.h"

namespace Tarnwell {

PreparedSource PrepareSource(const ViewerPaneSource& source, const ViewerOptions& options, size_t index) {
  PreparedSource prepared;
  if (!source.hasTextControl) {
    if (source.hasInfoLine) prepared.infoLine = kNoTextControlInfoLine;
    return prepared;
  }
  if (source.fileState != PaneFileState::Loaded) {
    // An unloaded file has no format to detect, so both format fields show a dash, and the
    // unreadable-file info line is built from them.
    prepared.format = {"-", "-"};
    if (!source.hasInfoLine) return prepared;
    prepared.infoLine = source.fileState == PaneFileState::Missing
                            ? FileNotFoundText(index)
                            : FormatInfoLine(source.filePath, source.fileStamp, prepared.format);
    return prepared;
  }
  prepared.format = DetectTextFormat(source.content);
  if (source.hasInfoLine) prepared.infoLine = FormatInfoLine(source.filePath, source.fileStamp, prepared.format);
  // The content is split as it stands unless an option changes it: no copy of megabytes.
  std::string changed;
  if (options.prettyPrint) changed = PrettyPrintText(source.content);
  // When both options are on, normalisation works on the pretty-printed text, keeping the header's
  // order.
  if (options.normalizeLineEnds) changed = NormalizeLineEndings(options.prettyPrint ? changed : source.content);
  prepared.lines = SplitLines(options.prettyPrint || options.normalizeLineEnds ? changed : source.content);
  return prepared;
}

}  // namespace Tarnwell
