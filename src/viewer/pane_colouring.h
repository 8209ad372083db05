#pragma once
#include <wx/colour.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "viewer/model/layered_colours.h"

class wxTextCtrl;

namespace Tarnwell {

// The colours a comparison run gives one text pane (syntax colours, row colours, marks), put
// into the pane a stretch of lines at a time as the lines come into view: a pane shows some 50
// lines of a file that may have 100,000, and every colour put into GTK's buffer costs time
// there and again whenever GTK lays the text out. Each line is coloured once per run, with
// the colours the whole-file colouring would give it.
//
// A long line (a minified file's one line) is coloured a piece at a time as well, the pieces
// in view and a screen's width either side: GTK's cost of colouring a line grows faster than
// the line. Its pieces a few screens' widths from the part in view give their colours back, so
// scrolling along the line costs the same at its end as at its start.
//
// Lines far from the view give their colours back (UncolourFarLines): every coloured line
// costs GTK memory, and a user scrolling through a long file would otherwise leave all of it
// coloured. A line kept (the current line, whose highlight lies over its colours) stays as it is;
// of a long kept line, only the pieces that will carry colours once the highlight goes are noted.
//
// An empty colouring (the default) colours nothing. So does one whose pane no longer holds
// the text it was made for (its length changed): an edit moved the lines, and no colour is
// better than one in the wrong place. Before an edit, ColourAll puts every colour in, so
// that the colours move with the text as GTK's own do.
class PaneColouring {
 public:
  PaneColouring() = default;
  // lineStarts: where each line of the pane's text starts, plus the text's length; colours:
  // what the spans' colour indexes name.
  PaneColouring(wxTextCtrl* pane, std::vector<int32_t> lineStarts, std::vector<wxColour> colours,
                LayeredColours backgrounds, LayeredColours foregrounds);

  // Colours the lines of [first, last) that are not coloured yet (clamped to the text), but
  // for long lines only their first piece (ColourView colours them where they show).
  void ColourLines(int first, int last);

  // Colours everything not coloured yet, long lines whole.
  void ColourAll();

  // The characters of a line that are in view ([first, last] positions of the pane's text),
  // nothing when none are.
  using VisibleCharacters = std::function<std::optional<std::pair<long, long>>(int line)>;

  // Colours the lines in view and a screen above and below them; of a long line only the
  // pieces in view and a screen's width either side. Without visible (a view not laid out
  // yet), long lines are coloured from their start.
  void ColourView(int firstVisibleLine, int visibleLineCount, const VisibleCharacters& visible);

  // Gives line both its colours back as the run made them, whatever was put over them since
  // (the current-line highlight).
  void RestoreLine(int line);

  // Takes the colours off the coloured lines more than a few screens above or below the view,
  // but the kept line and long lines; they are coloured again as they come back into view.
  // Nothing once ColourAll has coloured the pane for an edit.
  void UncolourFarLines(int firstVisibleLine, int visibleLineCount);

  // The line whose colours stay wherever the view goes (-1: none).
  void Keep(int line) { kept_ = line; }

  // Whether ColourLines has lines left to colour.
  bool HasUncolouredLines() const { return uncoloured_ > 0; }

  // Whether the colouring is made for the text its pane holds now.
  bool HoldsItsText() const;

 private:
  void Apply(int32_t from, int32_t to);
  bool IsLong(int line) const;
  void ColourStretches(int first, int last, bool longLinesToo);
  // Colours the pieces of long line `line` that hold [from, to) and are not coloured yet.
  void ColourPieces(int line, int32_t from, int32_t to);
  // Takes the colours off the pieces of long line `line` that lie wholly outside [from, to).
  void UncolourFarPieces(int line, int32_t from, int32_t to);
  void MarkColoured(int line);
  // Notes lines [first, last) as coloured short lines, joining the stretches they touch.
  void AddStretch(int first, int last);
  void Uncolour(int first, int last);

  wxTextCtrl* pane_ = nullptr;
  std::vector<int32_t> lineStarts_;
  std::vector<wxColour> colours_;
  LayeredColours backgrounds_;
  LayeredColours foregrounds_;
  std::vector<bool> coloured_;  // per line; a long line once all its pieces are
  std::unordered_map<int, std::vector<bool>> pieces_;  // per long line begun, its coloured pieces
  size_t uncoloured_ = 0;
  // The coloured short lines as [first, last) stretches in line order: a few stretches around
  // the view and single lines where the current line has been.
  std::vector<std::pair<int, int>> stretches_;
  int kept_ = -1;
  bool whole_ = false;  // ColourAll has run: the colours stay with the text
};

}  // namespace Tarnwell
