#pragma once
#include <wx/panel.h>

#include <vector>

#include "viewer/model/diff_bands.h"

class wxTextCtrl;

namespace Tarnwell {

// The strip at the left edge of a source pane, between it and the pane to its left, where
// the viewer's difference bands are drawn with their copy arrows. It is a child of its pane's
// panel; the band list belongs to the viewer and outlives it.
class GutterPanel : public wxPanel {
 public:
  // paneText: the text control of the pane the strip belongs to; leftPaneText: that of the
  // pane to its left, or null. 30 pixels wide with a left neighbour, 14 without.
  GutterPanel(wxWindow* parent, wxTextCtrl* paneText, const std::vector<DiffBand>* bands, wxTextCtrl* leftPaneText);

  wxTextCtrl* paneText;
  const std::vector<DiffBand>* bands;
  wxTextCtrl* leftPaneText;
};

}  // namespace Tarnwell
