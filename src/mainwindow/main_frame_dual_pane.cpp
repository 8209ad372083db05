// The dual-pane browser of the main window: built once, shown instead of the results notebook,
// and refilled from the last run after every refresh.
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "mainwindow/breadcrumb_bar.h"
#include "mainwindow/comparison_toolbar.h"
#include "mainwindow/dual_pane_view.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/main_frame_ids.h"

namespace Tarnwell {

void MainFrame::OnToggleDualPane(wxCommandEvent& event) {
  // The mode follows the menu item's check state carried by the event.
  dualPaneMode = event.IsChecked();
  // The layout is built only on the first switch-on. CreateDualPaneLayout returns at once after
  // that.
  if (dualPaneMode) CreateDualPaneLayout();
  // Each part can still be null if building returned early, so each is checked before showing.
  wxWindow* parts[] = {comparisonToolbar, leftBreadcrumb, rightBreadcrumb, dualPaneView};
  for (wxWindow* part : parts) {
    if (part != nullptr) part->Show(dualPaneMode);
  }
  resultsNotebook->Show(!dualPaneMode);
  if (wxMenuBar* bar = GetMenuBar()) bar->Check(kIdToggleDualPane, dualPaneMode);
  // Only when turned on are the panes filled, from the last run.
  if (dualPaneMode) UpdateDualPaneView();
  mainPanel->Layout();
  Layout();
}

void MainFrame::CreateDualPaneLayout() {
  // The toolbar serves as the built marker. If the panel has no sizer, nothing is built, so a
  // later toggle tries again.
  if (comparisonToolbar != nullptr) return;  // built once per window
  wxSizer* sizer = mainPanel->GetSizer();
  if (sizer == nullptr) return;

  comparisonToolbar = new ComparisonToolbar(mainPanel, wxID_ANY);
  comparisonToolbar->Hide();
  // Compare and Refresh both run a new comparison through a made-up Compare button event.
  auto compare = [this] {
    wxCommandEvent event(wxEVT_BUTTON, kIdCompare);
    OnCompare(event);
  };
  comparisonToolbar->onCompare = compare;
  comparisonToolbar->onRefresh = compare;
  // The copy buttons act on the file view's selection, the rows the user sees.
  comparisonToolbar->onCopyToRight = [this] { dualPaneView->CopyFromLeft(); };
  comparisonToolbar->onCopyToLeft = [this] { dualPaneView->CopyFromRight(); };
  comparisonToolbar->onExport = [this] {
    wxCommandEvent event(wxEVT_MENU, kIdExportCsv);
    OnExportCsv(event);
  };
  // The mode passed in is not used here; the results are refreshed.
  comparisonToolbar->onFilterChanged = [this](ComparisonToolbar::FilterMode) { RefreshResults(); };
  comparisonToolbar->onSwap = [this] { SwapFirstTwoSources(); };
  // Swap stays off until UpdateDualPaneView finds exactly two sources.
  comparisonToolbar->EnableSwap(false);
  comparisonToolbar->EnableView(false);  // it has no action here
  // Inserted at sizer position 3, with the breadcrumb row at 4, directly beneath it. This assumes
  // the panel's sizer already holds at least three items.
  sizer->Insert(3, comparisonToolbar, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(8));

  auto* bars = new wxBoxSizer(wxHORIZONTAL);
  leftBreadcrumb = new BreadcrumbBar(mainPanel, wxID_ANY);
  rightBreadcrumb = new BreadcrumbBar(mainPanel, wxID_ANY);
  for (BreadcrumbBar* bar : {leftBreadcrumb, rightBreadcrumb}) {
    bar->SetNavigateCallback([](const std::string&) {});  // a bar's navigation changes only that bar
    bar->Hide();
  }
  bars->Add(leftBreadcrumb, 1, wxEXPAND | wxRIGHT, FromDIP(4));
  bars->Add(rightBreadcrumb, 1, wxEXPAND | wxLEFT, FromDIP(4));
  sizer->Insert(4, bars, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));

  dualPaneView = new DualPaneView(mainPanel, wxID_ANY, services.launcher);
  dualPaneView->Hide();
  dualPaneView->onDiffRequested = [this](const std::string& left, const std::string& right,
                                         const std::string& relative) { OpenPairInViewer(left, right, relative); };
  // The file view goes just before the sizer's last item and takes the spare height (proportion
  // 1).
  sizer->Insert(sizer->GetItemCount() - 1, dualPaneView, 1, wxEXPAND | wxALL, FromDIP(8));
}

void MainFrame::UpdateDualPaneView() {
  // Nothing is done while the mode is off or before the view is built. Turning the mode on calls
  // this again.
  if (!dualPaneMode || dualPaneView == nullptr) return;
  if (leftBreadcrumb != nullptr && !lastSources.empty()) leftBreadcrumb->SetPath(lastSources[0].location);
  if (rightBreadcrumb != nullptr && lastSources.size() >= 2) rightBreadcrumb->SetPath(lastSources[1].location);

  // Rows appear only when the last run has rows and at least two sources.
  const bool filled = !allResults.empty() && lastSources.size() >= 2;
  const std::string leftTitle = !lastSources.empty() ? lastSources[0].displayName : "Directory 1";
  const std::string rightTitle = lastSources.size() >= 2 ? lastSources[1].displayName : "Directory 2";
  // Without rows the view is emptied: rows of an earlier run would copy between folders the
  // window no longer compares.
  DualPaneCopyTargets targets = filled ? MakeDualPaneCopyTargets(allResults, lastSources) : DualPaneCopyTargets{};
  // A copy direction is offered only when the targets built from these rows accept that side.
  const bool copyToRight = filled && targets.Accepts(DualPaneSide::Right);
  const bool copyToLeft = filled && targets.Accepts(DualPaneSide::Left);
  dualPaneView->SetRows(filled ? DualPaneRowsOf(allResults) : std::vector<DualPaneRow>{}, leftTitle, rightTitle,
                        std::move(targets));
  if (comparisonToolbar != nullptr) {
    comparisonToolbar->EnableExport(!allResults.empty());
    comparisonToolbar->EnableCopyToRight(copyToRight);
    comparisonToolbar->EnableCopyToLeft(copyToLeft);
    comparisonToolbar->EnableRefresh(filled);
    // Swap needs exactly two sources, matching SwapFirstTwoSources, which swaps the first two
    // filled rows.
    comparisonToolbar->EnableSwap(lastSources.size() == 2);
  }
  mainPanel->Layout();
  dualPaneView->Layout();
  dualPaneView->Refresh(true);
}

}  // namespace Tarnwell
