#pragma once
#include <wx/panel.h>
#include <wx/scrolwin.h>

#include <functional>
#include <string>

#include "mainwindow/model/breadcrumb_bar_model.h"

class wxBoxSizer;
class wxButton;

namespace Tarnwell {

// Control ids of a breadcrumb bar; segment i has kIdBreadcrumbFirstSegment + i (11002 is unused).
inline constexpr int kIdBreadcrumbUp = 10999;
inline constexpr int kIdBreadcrumbBack = 11000;
inline constexpr int kIdBreadcrumbForward = 11001;
inline constexpr int kIdBreadcrumbFirstSegment = 11003;

// A path bar: back "←", forward "→" and up "↑" buttons, then the shown path as clickable segments
// separated by "›", with a browser-like history of the last 50 paths. It works on path text only
// (rules: mainwindow/model/breadcrumb_bar_model.h) and reports a path the user reached through it
// to the navigate callback; SetPath never raises it.
class BreadcrumbBar : public wxPanel {
 public:
  using NavigateCallback = std::function<void(const std::string& path)>;

  // No segments, all three buttons disabled.
  BreadcrumbBar(wxWindow* parent, wxWindowID id);

  // Shows path and records it in the history, without the callback. An empty path or the one
  // already shown changes nothing.
  void SetPath(const std::string& path);

  // The same, then raises the navigate callback with path when the shown path changed.
  void NavigateTo(const std::string& path);

  // Replaces the callback raised after a navigation through the bar.
  void SetNavigateCallback(NavigateCallback callback);

 private:
  void OnBack(wxCommandEvent& event);
  void OnForward(wxCommandEvent& event);
  void OnUp(wxCommandEvent& event);
  void OnSegmentClick(wxCommandEvent& event);
  // Brings the segments and buttons up to the model's path, then raises the callback if asked.
  void ShowCurrentPath(bool raiseCallback);
  void RebuildSegments();
  void UpdateButtons();

  wxButton* upButton = nullptr;
  wxButton* backButton = nullptr;
  wxButton* forwardButton = nullptr;
  wxBoxSizer* segmentSizer = nullptr;
  wxScrolledWindow* segmentPanel = nullptr;  // scrolls sideways when the segments are wider than the bar
  BreadcrumbBarModel trail;
  NavigateCallback navigateCallback;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
