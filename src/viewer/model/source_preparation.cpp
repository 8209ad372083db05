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
    prepared.format = {"-", "-"};
    if (!source.hasInfoLine) return prepared;
    prepared.infoLine = source.fileState == PaneFileState::Missing
                            ? FileNotFoundText(index)
                            : FormatInfoLine(source.filePath, source.fileStamp, prepared.format);
    return prepared;
  }
  prepared.format = DetectTextFormat(source.content);
  if (source.hasInfoLine) prepared.infoLine = FormatInfoLine(source.filePath, source.fileStamp, prepared.format);
  std::string text = options.prettyPrint ? PrettyPrintText(source.content) : source.content;
  if (options.normalizeLineEnds) text = NormalizeLineEndings(text);
  prepared.lines = SplitLines(text);
  return prepared;
}

}  // namespace Tarnwell
