/*
 * Fills a text pane from styled lines in two passes. The first joins the lines, each followed by a
 * line feed, and merges neighbouring lines of equal look into character ranges. The second groups
 * those ranges by text colour, by background colour and by boldness. The pane's colours are then
 * cleared, and the pane is frozen, given the text and the ranges, and thawed.
 */
#include "compare/styled_pane.h"

#include <wx/textctrl.h>

#include <map>
#include <tuple>

#include "platform/gui/pane_colours.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

// Lines of one look in a row: [from, to) in the pane's characters.
struct LookRun {
  PaneLineLook look;
  long from = 0;
  long to = 0;
};

using ColourKey = std::tuple<uint8_t, uint8_t, uint8_t>;

// One entry per distinct colour, in ascending red, green, blue order, because std::map sorts its
// tuple keys.
std::vector<PaneColourRuns> ToColourRuns(const std::map<ColourKey, std::vector<PaneRange>>& byColour) {
  std::vector<PaneColourRuns> runs;
  for (const auto& [key, ranges] : byColour)
    runs.push_back({wxColour(std::get<0>(key), std::get<1>(key), std::get<2>(key)), ranges});
  return runs;
}

}  // namespace

void ShowStyledLines(wxTextCtrl* pane, const std::vector<StyledLine>& lines) {
  wxString text;
  std::vector<LookRun> runs;
  long position = 0;
  for (const StyledLine& line : lines) {
    const wxString shown = ToWxPaneText(line.text) + wxS("\n");
    // Positions count wxString characters, line feed included: lines "ab" and "c" of one look give
    // the run [0, 3), which the second line then extends to [0, 5).
    const long end = position + static_cast<long>(shown.length());
    if (!runs.empty() && runs.back().look == line.look)
      runs.back().to = end;
    else
      runs.push_back({line.look, position, end});
    text += shown;
    position = end;
  }

  std::map<ColourKey, std::vector<PaneRange>> foregrounds, backgrounds;
  std::vector<PaneRange> bold;
  for (const LookRun& run : runs) {
    if (run.look.text)
      foregrounds[{run.look.text->red, run.look.text->green, run.look.text->blue}].push_back({run.from, run.to});
    if (run.look.background)
      backgrounds[{run.look.background->red, run.look.background->green, run.look.background->blue}].push_back(
          {run.from, run.to});
    if (run.look.bold) bold.push_back({run.from, run.to});
  }

  // Cleared before the freeze, so the colour layer knows the pane's buffer while it is frozen.
  ClearPaneColours(pane);
  pane->Freeze();
  pane->ChangeValue(text);
  SetPaneForegrounds(pane, ToColourRuns(foregrounds));
  const std::vector<PaneColourRuns> backgroundRuns = ToColourRuns(backgrounds);
  SetPaneBackgrounds(pane, backgroundRuns);
  // The same background ranges go to both calls, so a line's colour spans the pane's width as well
  // as its characters.
  SetPaneLineBackgrounds(pane, backgroundRuns);
  wxTextAttr boldStyle;
  boldStyle.SetFontWeight(wxFONTWEIGHT_BOLD);
  for (const PaneRange& range : bold) pane->SetStyle(range.first, range.second, boldStyle);
  pane->SetInsertionPoint(0);
  pane->Thaw();
}

}  // namespace Tarnwell
