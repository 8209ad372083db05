#pragma once
#include <wx/panel.h>

#include <functional>
#include <vector>

#include "viewer/model/diff_bands.h"

class wxDC;
class wxTextCtrl;

namespace Tarnwell {

class PaneScroller;

// The strip at the left edge of a source pane, between it and the pane to its left, where
// the viewer's difference bands are drawn with their copy arrows. It is a child of its pane's
// panel; the band list belongs to the viewer and outlives it.
class GutterPanel : public wxPanel {
 public:
  // paneText: the text control of the pane the strip belongs to; leftPaneText: that of the
  // pane to its left, or null. 30 pixels wide with a left neighbour, 14 without.
  GutterPanel(wxWindow* parent, wxTextCtrl* paneText, const std::vector<DiffBand>* bands, wxTextCtrl* leftPaneText);

  // Draws the strip as it shows at size: the bands in the visible rows, their halves and, on
  // bands high enough, the arrows.
  void Render(wxDC& dc, const wxSize& size) const;

  wxTextCtrl* paneText;
  const std::vector<DiffBand>* bands;
  wxTextCtrl* leftPaneText;
  PaneScroller* scroller = nullptr;  // paneText's position; row 0 and no scrolling without one
  // False while either pane shows no file: the bands are drawn whole, without arrows, and a
  // click on one scrolls to it as in a strip without a left neighbour.
  bool copies = true;
  // Asked before an arrow copies into a pane; true when the copy is refused (it said why),
  // else the pane is made ready for the copy.
  std::function<bool(wxTextCtrl* target)> refuseCopyInto;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  bool CopiesBands() const { return leftPaneText != nullptr && copies; }
};

}  // namespace Tarnwell
