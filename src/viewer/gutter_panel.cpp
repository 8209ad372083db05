#include "viewer/gutter_panel.h"

namespace Tarnwell {

GutterPanel::GutterPanel(wxWindow* parent, wxTextCtrl* pane, const std::vector<DiffBand>* diffBands,
                         wxTextCtrl* leftPane)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(leftPane != nullptr ? 30 : 14, -1),
              wxTAB_TRAVERSAL | wxNO_BORDER, wxS("panel")),
      paneText(pane),
      bands(diffBands),
      leftPaneText(leftPane) {
  SetBackgroundColour(wxColour(230, 232, 240));
}

}  // namespace Tarnwell
