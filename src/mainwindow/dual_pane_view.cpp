// The dual-pane view: its layout, the refresh of the panes and the status column.
#include "mainwindow/dual_pane_view.h"

#include <wx/artprov.h>
#include <wx/dcbuffer.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>
#include <wx/wupdlock.h>

#include "mainwindow/file_list_pane.h"
#include "platform/gui/text_edge.h"
#include "platform/launcher.h"
#include "viewer/wx_colour.h"

namespace Tarnwell {
namespace {

// A 16x16 toolbar-sized icon for one of the stock art ids used by the copy and filter tools.
wxBitmap ToolBitmap(const char* artId) {
  return wxArtProvider::GetBitmap(wxASCII_STR(artId), wxASCII_STR(wxART_TOOLBAR), wxSize(16, 16));
}

// The column's empty header line: a bold title one point larger than the default, 4 pixels
// around it.
int HeaderHeight(wxDC& dc, wxWindow* window) {
  wxFont font = window->GetFont();
  font.SetWeight(wxFONTWEIGHT_BOLD);
  font.SetPointSize(font.GetPointSize() + 1);
  dc.SetFont(font);
  // For example, a 15-pixel bold line at a DIP scale of 1 gives 15 + 2 * 4 = 23 pixels.
  const int height = dc.GetCharHeight() + 2 * window->FromDIP(4);
  // The window's normal font is restored because the caller goes on to measure line height and
  // draw marks with the same dc.
  dc.SetFont(window->GetFont());
  return height;
}

}  // namespace

DualPaneView::DualPaneView(wxWindow* parent, wxWindowID id, std::shared_ptr<Launcher> launcher)
    : wxPanel(parent, id),
      launcher(launcher ? std::move(launcher) : std::make_shared<XdgOpenLauncher>()),
      copyFromLeftId(wxWindow::NewControlId()),
      copyFromRightId(wxWindow::NewControlId()),
      differencesOnlyId(wxWindow::NewControlId()) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  // The toolbar must exist before EnableCopyTools runs at the end, since that call dereferences
  // it.
  toolbar = BuildToolbar();
  column->Add(toolbar, 0, wxEXPAND);

  auto* panes = new wxBoxSizer(wxHORIZONTAL);
  leftPane = new FileListPane(this, wxS("Directory 1"));
  statusPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(50), -1));
  statusPanel->SetMinSize(wxSize(FromDIP(50), -1));
  statusPanel->SetBackgroundColour(wxColour(250, 250, 250));
  // wxBG_STYLE_PAINT leaves all background drawing to OnPaintStatus, which clears with the panel
  // colour itself before drawing through the buffered paint DC.
  statusPanel->SetBackgroundStyle(wxBG_STYLE_PAINT);
  statusPanel->Bind(wxEVT_PAINT, &DualPaneView::OnPaintStatus, this);
  rightPane = new FileListPane(this, wxS("Directory 2"));
  panes->Add(leftPane, 1, wxEXPAND | wxRIGHT, FromDIP(2));
  panes->Add(statusPanel, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(2));
  panes->Add(rightPane, 1, wxEXPAND | wxLEFT, FromDIP(2));
  column->Add(panes, 1, wxEXPAND);
  SetSizer(column);

  // Activation and right-click on either pane carry the entry index and the pane's side, which
  // RowOfEntry maps back to a row.
  leftPane->onActivate = [this](int index) { OpenEntry(index, DualPaneSide::Left); };
  leftPane->onRightClick = [this](int index) { ShowContextMenu(index, DualPaneSide::Left); };
  rightPane->onActivate = [this](int index) { OpenEntry(index, DualPaneSide::Right); };
  rightPane->onRightClick = [this](int index) { ShowContextMenu(index, DualPaneSide::Right); };
  // popupMenu is a public field, so the owner can replace this default pop-up.
  popupMenu = [this](wxMenu& menu) { return GetPopupMenuSelectionFromUser(menu); };
  // With no rows yet, both copy tools start disabled.
  EnableCopyTools();
}

DualPaneView::~DualPaneView() = default;

wxToolBar* DualPaneView::BuildToolbar() {
  auto* bar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT | wxTB_NODIVIDER | wxBORDER_NONE);
  bar->AddTool(copyFromLeftId, wxS("Copy \u2192"), ToolBitmap(wxART_GO_FORWARD),
               wxS("Copy selected file from left to right"));
  bar->AddTool(copyFromRightId, wxS("\u2190 Copy"), ToolBitmap(wxART_GO_BACK),
               wxS("Copy selected file from right to left"));
  bar->AddSeparator();
  bar->AddCheckTool(differencesOnlyId, wxS("Differences Only"), ToolBitmap(wxART_FIND), wxNullBitmap,
                    wxS("Show only files that differ"));
  // Realize lays out the added tools and must come after the last AddTool.
  bar->Realize();
  // Bound on the bar and never skipped: no tool click travels on to the main window.
  bar->Bind(wxEVT_TOOL, &DualPaneView::OnCopyFromLeft, this, copyFromLeftId);
  bar->Bind(wxEVT_TOOL, &DualPaneView::OnCopyFromRight, this, copyFromRightId);
  bar->Bind(wxEVT_TOOL, &DualPaneView::OnDifferencesOnly, this, differencesOnlyId);
  return bar;
}

void DualPaneView::SetRows(std::vector<DualPaneRow> newRows, const std::string& newLeftRoot,
                           const std::string& newRightRoot, DualPaneCopyTargets newTargets) {
  rows = std::move(newRows);
  leftRoot = newLeftRoot;
  rightRoot = newRightRoot;
  targets = std::move(newTargets);
  // The lookup is rebuilt from the new rows before the panes are refilled, since RowOfEntry finds
  // rows through it by entry name.
  lookup.Reset(rows);
  EnableCopyTools();
  RefreshPanes();
  Layout();
  Refresh();
}

void DualPaneView::EnableCopyTools() {
  // "Copy →" sends left files to the right, so it depends on the right side accepting copies; "←
  // Copy" is the mirror of this.
  toolbar->EnableTool(copyFromLeftId, !rows.empty() && targets.Accepts(DualPaneSide::Right));
  toolbar->EnableTool(copyFromRightId, !rows.empty() && targets.Accepts(DualPaneSide::Left));
}

void DualPaneView::OnDifferencesOnly(wxCommandEvent& event) {
  // Changing the filter refills both panes, so pane indices always follow the rows currently
  // shown.
  differencesOnly = event.IsChecked();
  RefreshPanes();
  Layout();
  Refresh();
}

void DualPaneView::RefreshPanes() {
  // Redraws stay frozen while both panes are cleared and refilled, so the window is not redrawn
  // for each added entry.
  wxWindowUpdateLocker frozen(this);
  leftPane->Clear();
  rightPane->Clear();
  leftPane->SetLabel(ToWx(leftRoot));
  rightPane->SetLabel(ToWx(rightRoot));
  for (const DualPaneRow& row : rows) {
    // Filtered rows are skipped on both sides together, so the n-th entry of each pane belongs to
    // the same row.
    if (HiddenByDifferencesOnly(row, differencesOnly)) continue;
    const DualPaneEntries entries = EntriesOfRow(row);
    // Each visible row adds exactly one entry to each pane, keeping the two panes line for line.
    for (auto [pane, entry] : {std::pair{leftPane, &entries.left}, std::pair{rightPane, &entries.right}}) {
      pane->AddEntry(entry->name, entry->modified, entry->type, entry->size, entry->status, entry->isDirectory,
                     entry->fullPath);
    }
  }
  RebuildStatusColumn();
}

void DualPaneView::RebuildStatusColumn() {
  // The marks use the same filter flag as the panes, so they stay aligned with the listed rows.
  marks = StatusMarksOf(rows, differencesOnly);
  statusPanel->Refresh();
}

void DualPaneView::OnPaintStatus(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(statusPanel);
  dc.SetBackground(wxBrush(statusPanel->GetBackgroundColour()));
  dc.Clear();
  // The marks begin below a blank header band as tall as HeaderHeight computes.
  const int header = HeaderHeight(dc, statusPanel);
  const wxSize size = statusPanel->GetClientSize();
  const int lineHeight = dc.GetCharHeight();
  // Only the marks whose top falls inside the client area are drawn, so a long list costs no more
  // than what fits.
  const size_t shown = StatusMarksBeginningAbove(size.GetHeight(), header, lineHeight, marks.size());
  for (size_t i = 0; i < shown; ++i) {
    const wxString symbol = ToWx(marks[i].symbol);
    dc.SetTextForeground(ToWxColour(marks[i].colour));
    const wxSize extent = dc.GetTextExtent(symbol);
    // Each symbol is centred horizontally in the column from its own text extent.
    dc.DrawText(symbol, (size.GetWidth() - extent.GetWidth()) / 2, StatusMarkTop(i, header, lineHeight));
  }
}

const DualPaneRow* DualPaneView::RowOfEntry(int index, DualPaneSide side) const {
  const FileListPane* pane = side == DualPaneSide::Left ? leftPane : rightPane;
  // Any index outside the pane's entries, including -1 for no selection, gives null.
  if (index < 0 || static_cast<size_t>(index) >= pane->Entries().size()) return nullptr;
  // The row is found by the entry's name rather than by its position, through the lookup rebuilt
  // in SetRows.
  std::optional<size_t> row = lookup.Find(pane->Entries()[static_cast<size_t>(index)].name);
  return row ? &rows[*row] : nullptr;
}

}  // namespace Tarnwell
