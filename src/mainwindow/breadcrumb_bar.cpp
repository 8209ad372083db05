/*
 * Lays out the arrow buttons and a scrolled row of segment buttons, and routes every navigation
 * through the BreadcrumbBarModel in trail. Each entry point asks the model to move, and only when
 * the model reports a change does ShowCurrentPath rebuild the segments and refresh the buttons.
 * Moves made by the user also raise the callback. Segment buttons are recreated on each change
 * with ids kIdBreadcrumbFirstSegment + index, which OnSegmentClick maps back to a model index.
 */
#include "mainwindow/breadcrumb_bar.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <utility>

#include "platform/gui/text_edge.h"

namespace Tarnwell {

// clang-format off
wxBEGIN_EVENT_TABLE(BreadcrumbBar, wxPanel)
  EVT_BUTTON(kIdBreadcrumbUp, BreadcrumbBar::OnUp)
  EVT_BUTTON(kIdBreadcrumbBack, BreadcrumbBar::OnBack)
  EVT_BUTTON(kIdBreadcrumbForward, BreadcrumbBar::OnForward)
wxEND_EVENT_TABLE()
// clang-format on

BreadcrumbBar::BreadcrumbBar(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER) {
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  // 30 pixels wide and of the default height: without the theme's padding, which leaves no room
  // for the arrow at that width.
  const wxSize arrowSize(FromDIP(30), wxButton::GetDefaultSize(this).y);
  // The arrow buttons reach their handlers through the static event table by id; segment buttons
  // are bound one by one instead.
  auto arrowButton = [&](int buttonId, const wxString& label, const wxString& tooltip) {
    auto* button = new wxButton(this, buttonId, label, wxDefaultPosition, arrowSize, wxBU_EXACTFIT);
    button->SetToolTip(tooltip);
    return button;
  };
  upButton = arrowButton(kIdBreadcrumbUp, wxS("\u2191"), wxS("Go to parent directory"));
  backButton = arrowButton(kIdBreadcrumbBack, wxS("\u2190"), wxS("Go back to previous directory"));
  forwardButton = arrowButton(kIdBreadcrumbForward, wxS("\u2192"), wxS("Go forward to next directory"));
  // Order on screen is back, forward, up, with a wider gap before the path.
  sizer->Add(backButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(2));
  sizer->Add(forwardButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(2));
  sizer->Add(upButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(8));

  segmentPanel = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE | wxHSCROLL);
  segmentPanel->SetBackgroundColour(*wxWHITE);
  // Scrolls horizontally only, in steps of 10 DIP.
  segmentPanel->SetScrollRate(FromDIP(10), 0);
  segmentSizer = new wxBoxSizer(wxHORIZONTAL);
  auto* panelSizer = new wxBoxSizer(wxVERTICAL);
  panelSizer->Add(segmentSizer, 1, wxEXPAND);
  panelSizer->AddSpacer(FromDIP(4));  // room for the scroll indicator below the segments
  segmentPanel->SetSizer(panelSizer);
  sizer->Add(segmentPanel, 1, wxEXPAND);
  SetSizer(sizer);
  // Run on the fresh model, so all three buttons start disabled.
  UpdateButtons();
}

void BreadcrumbBar::SetPath(const std::string& path) {
  // Passes false, so a path set by the program never raises the callback.
  if (trail.Show(path)) ShowCurrentPath(false);
}

void BreadcrumbBar::NavigateTo(const std::string& path) {
  if (trail.Show(path)) ShowCurrentPath(true);
}

void BreadcrumbBar::SetNavigateCallback(NavigateCallback callback) { navigateCallback = std::move(callback); }

void BreadcrumbBar::OnBack(wxCommandEvent&) {
  if (trail.Back()) ShowCurrentPath(true);
}

void BreadcrumbBar::OnForward(wxCommandEvent&) {
  if (trail.Forward()) ShowCurrentPath(true);
}

void BreadcrumbBar::OnUp(wxCommandEvent&) {
  std::string parent = trail.UpTarget();
  // An empty target means there is nothing above. Otherwise the move goes through NavigateTo, so
  // the callback fires as for any user move.
  if (!parent.empty()) NavigateTo(parent);
}

void BreadcrumbBar::OnSegmentClick(wxCommandEvent& event) {
  // The button id gives the segment index; a target the model rejects as empty is ignored.
  std::string target = trail.SegmentTarget(event.GetId() - kIdBreadcrumbFirstSegment);
  if (target.empty()) return;
  // The navigation destroys the clicked button with the other segments: run it after this handler.
  CallAfter([this, target] { NavigateTo(target); });
}

void BreadcrumbBar::ShowCurrentPath(bool raiseCallback) {
  RebuildSegments();
  UpdateButtons();
  if (raiseCallback && navigateCallback) {
    std::string path = trail.CurrentPath();  // a copy: the callback may show another path
    navigateCallback(path);
  }
}

void BreadcrumbBar::RebuildSegments() {
  // Clear(true) destroys the old segment buttons and separators, not just detaching them.
  segmentSizer->Clear(true);
  std::vector<std::string> segments = trail.Segments();
  for (size_t i = 0; i < segments.size(); ++i) {
    auto* segment = new wxButton(segmentPanel, kIdBreadcrumbFirstSegment + static_cast<int>(i), ToWx(segments[i]),
                                 wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxBU_EXACTFIT);
    segment->SetBackgroundColour(*wxWHITE);
    // Bound at creation because segment ids change with the path and cannot sit in the static
    // table.
    segment->Bind(wxEVT_BUTTON, &BreadcrumbBar::OnSegmentClick, this);
    segmentSizer->Add(segment, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, FromDIP(2));
    // No separator follows the last segment.
    if (i + 1 == segments.size()) break;
    auto* separator = new wxStaticText(segmentPanel, wxID_ANY, wxS("\u203A"));
    separator->SetForegroundColour(wxColour(128, 128, 128));
    segmentSizer->Add(separator, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, FromDIP(2));
  }
  // FitInside updates the virtual width first, so the scroll below reaches the new right end.
  segmentPanel->FitInside();
  segmentPanel->Layout();
  // Keep the deepest segment, the folder shown, in view.
  segmentPanel->Scroll(segmentPanel->GetVirtualSize().x, 0);
  // Relayouts the whole bar, since the panel's content changed.
  Layout();
}

void BreadcrumbBar::UpdateButtons() {
  // Button states follow the model after every change.
  upButton->Enable(trail.CanGoUp());
  backButton->Enable(trail.CanGoBack());
  forwardButton->Enable(trail.CanGoForward());
}

}  // namespace Tarnwell
