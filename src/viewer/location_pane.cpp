/*
 * Paints the overview strip and maps mouse positions to lines. SetMarkers and SetViewport only
 * store state and ask for a repaint. OnPaint then draws through Render into a buffered DC. The
 * rectangles of the bars and the viewport box, the clicked line and the hover text all come from
 * location_strip helpers. Those helpers are scaled by the client height and totalLines, which
 * SetMarkers takes from the runs.
 */
#include "viewer/location_pane.h"

#include <wx/dcbuffer.h>

#include "platform/gui/text_edge.h"
#include "viewer/wx_colour.h"

namespace Tarnwell {
namespace {

// Draws with whatever pen and brush the caller has set: a transparent pen for markers, the outline
// pen for the viewport box.
void FillRect(wxDC& dc, const StripRect& rect) { dc.DrawRectangle(rect.x, rect.y, rect.width, rect.height); }

}  // namespace

wxBEGIN_EVENT_TABLE(LocationPane, wxPanel)
  EVT_PAINT(LocationPane::OnPaint)
  EVT_SIZE(LocationPane::OnSize)
  EVT_LEFT_DOWN(LocationPane::OnLeftDown)
  EVT_MOTION(LocationPane::OnMouseMove)
wxEND_EVENT_TABLE()

LocationPane::LocationPane(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(kLocationPaneWidth, -1), wxTAB_TRAVERSAL | wxNO_BORDER,
              wxS("panel")) {
  // The strip paints every pixel itself, so the system erases nothing and it never flickers.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetMinSize(FromDIP(wxSize(kLocationPaneWidth, kLocationPaneMinHeight)));
  SetBackgroundColour(ToWxColour(kLocationBackground));
}

void LocationPane::SetMarkers(const std::vector<LocationMarker>& runs) {
  markers = runs;
  // The scale for every rectangle and for turning a mouse y into a line.
  totalLines = StripLineCount(markers);
  Refresh();
}

void LocationPane::SetViewport(int first, int count) {
  viewportFirst = first;
  viewportCount = count;
  Refresh();
}

void LocationPane::Render(wxDC& dc, const wxSize& size) const {
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  // The buffered DC is not erased by the system, so the background is filled here before anything
  // else.
  dc.Clear();
  // With no markers only the background shows, not even the viewport box.
  if (markers.empty()) return;
  DrawMarkers(dc, size);
  DrawViewport(dc, size);
}

void LocationPane::DrawMarkers(wxDC& dc, const wxSize& size) const {
  dc.SetPen(*wxTRANSPARENT_PEN);
  for (const LocationMarker& marker : markers) {
    dc.SetBrush(wxBrush(ToWxColour(MarkerColour(marker.kind))));
    FillRect(dc, MarkerRect(marker, size.x, size.y, totalLines));
  }
}

void LocationPane::DrawViewport(wxDC& dc, const wxSize& size) const {
  dc.SetPen(wxPen(ToWxColour(kViewportOutline), kViewportOutlineWidth));
  dc.SetBrush(wxBrush(ToWxColour(kViewportFill)));
  // Drawn after the markers, so its outline and fill lie over them.
  FillRect(dc, ViewportRect(viewportFirst, viewportCount, size.x, size.y, totalLines));
}

void LocationPane::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Render(dc, GetClientSize());
}

void LocationPane::OnSize(wxSizeEvent& event) {
  // All geometry scales with the client size, so any resize needs a full repaint; Skip lets the
  // default size handling run as well.
  Refresh();
  event.Skip();
}

void LocationPane::OnLeftDown(wxMouseEvent& event) {
  const std::optional<int32_t> line = ClickedLine(event.GetY(), GetClientSize().y, totalLines);
  // ClickedLine gives nothing for a y it cannot map, and with no handler set clicks do nothing.
  if (line && onLineClicked) onLineClicked(*line);
}

void LocationPane::OnMouseMove(wxMouseEvent& event) {
  const std::optional<std::string> tooltip = HoverTooltip(event.GetY(), GetClientSize().y, totalLines);
  // Where HoverTooltip gives nothing, the tooltip last set stays.
  if (tooltip) SetToolTip(ToWx(*tooltip));
}

}  // namespace Tarnwell
