/*
 * Draws the gutter strip beside a source pane and handles clicks on it. Render and OnLeftDown both
 * build a GutterView from the pane's first visible row, its character height and the strip's size.
 * They pass it to DrawnBandSpan and GutterBandAt, so a click finds the same band the strip drew at
 * that height. While CopiesBands holds, each band is drawn as two halves whose clicks copy the
 * band's lines between this pane and its left neighbour. Otherwise bands are drawn whole and a
 * click scrolls this pane to the band.
 */
#include "viewer/gutter_panel.h"

#include <wx/dcclient.h>
#include <wx/textctrl.h>

#include "platform/gui/pane_scroller.h"
#include "viewer/model/gutter_geometry.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {
namespace {

// Colour of whole bands and of left halves; a click on a left half copies this pane's lines into
// the left pane.
const wxColour kLeftHalfColour(80, 130, 200);
// Colour of right halves; a click there copies the left pane's lines into this pane.
const wxColour kRightHalfColour(60, 160, 100);
// Rows of context left above a band when a click scrolls to it.
constexpr int kLinesAboveCopiedBand = 3;

}  // namespace

GutterPanel::GutterPanel(wxWindow* parent, wxTextCtrl* pane, const std::vector<DiffBand>* diffBands,
                         wxTextCtrl* leftPane)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(leftPane != nullptr ? 30 : 14, -1),
              wxTAB_TRAVERSAL | wxNO_BORDER, wxS("panel")),
      paneText(pane),
      bands(diffBands),
      leftPaneText(leftPane) {
  SetBackgroundColour(wxColour(230, 232, 240));
  Bind(wxEVT_PAINT, &GutterPanel::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &GutterPanel::OnLeftDown, this);
}

void GutterPanel::Render(wxDC& dc, const wxSize& size) const {
  if (paneText == nullptr || bands == nullptr) return;
  const GutterView view{scroller != nullptr ? scroller->FirstVisibleLine() : 0, paneText->GetCharHeight(),
                        size.GetWidth(), size.GetHeight()};
  // With a 30-pixel strip half is 15: the left half covers pixels 1 to 14 and the right half 16 to
  // 28, leaving a one-pixel gap between them.
  const int half = view.width / 2;
  dc.SetPen(*wxTRANSPARENT_PEN);
  for (const DiffBand& band : *bands) {
    // Bands outside the visible rows give no span and are skipped.
    const std::optional<GutterSpan> span = DrawnBandSpan(band, view);
    if (!span) continue;
    if (!CopiesBands()) {
      dc.SetBrush(wxBrush(kLeftHalfColour));
      dc.DrawRectangle(2, span->top, view.width - 4, span->height);
      continue;
    }
    dc.SetBrush(wxBrush(kLeftHalfColour));
    dc.DrawRectangle(1, span->top, half - 1, span->height);
    dc.SetBrush(wxBrush(kRightHalfColour));
    dc.DrawRectangle(half + 1, span->top, view.width - half - 2, span->height);
    // Arrows are drawn only on bands tall enough to hold the 7-point text.
    if (span->height >= kGutterArrowMinHeight) {
      dc.SetTextForeground(*wxWHITE);
      wxFont font = dc.GetFont().IsOk() ? dc.GetFont() : *wxNORMAL_FONT;
      font.SetPointSize(7);
      dc.SetFont(font);
      const int textY = span->top + span->height / 2 - 5;
      dc.DrawText(wxS("<"), 2, textY);
      dc.DrawText(wxS(">"), half + 3, textY);
    }
  }
}

void GutterPanel::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  Render(dc, GetClientSize());
}

void GutterPanel::OnLeftDown(wxMouseEvent& event) {
  if (paneText == nullptr || bands == nullptr) return event.Skip();
  const wxSize size = GetClientSize();
  const int firstRow = scroller != nullptr ? scroller->FirstVisibleLine() : 0;
  const GutterView view{firstRow, paneText->GetCharHeight(), size.GetWidth(), size.GetHeight()};
  const std::optional<size_t> hit = GutterBandAt(*bands, view, event.GetPosition().y);
  if (!hit) return event.Skip();
  const DiffBand& band = (*bands)[*hit];
  if (!CopiesBands()) {
    // Example: a band at row 40 with row 20 first visible gives 40 − 20 − 3 = 17, so after the
    // scroll row 37 is at the top and the band starts three rows below it.
    const int delta = (band.startRow - firstRow) - kLinesAboveCopiedBand;
    if (delta != 0 && scroller != nullptr) scroller->ScrollLines(delta);
    return;
  }
  // The split is the same width / 2 that Render used for the halves.
  const bool toLeft = event.GetPosition().x < view.width / 2;
  wxTextCtrl* source = toLeft ? paneText : leftPaneText;
  wxTextCtrl* target = toLeft ? leftPaneText : paneText;
  // Without a refuseCopyInto the copy goes ahead; when it refuses, it has already told the user
  // why.
  if (refuseCopyInto && refuseCopyInto(target)) return;
  NWayDiffViewerDialog::CopyHunkLines(source, target, band.startRow, band.rowCount);
}

}  // namespace Tarnwell
