// Arranging the viewer's panes side by side and sharing the width between them.
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

#include "viewer/location_pane.h"
#include "viewer/model/pane_share.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {
namespace {

constexpr int kMinimumPaneWidth = 150;

// The outermost splitter of paneContainer's chain, or null.
wxSplitterWindow* OutermostSplitter(wxWindow* container) {
  for (wxSizerItem* item : container->GetSizer()->GetChildren())
    if (auto* splitter = wxDynamicCast(item->GetWindow(), wxSplitterWindow)) return splitter;
  return nullptr;
}

}  // namespace

void NWayDiffViewerDialog::RebuildPaneLayout() {
  if (paneContainer == nullptr) return;
  std::vector<wxWindow*> arranged;
  for (const SourcePane& pane : sourcePanes)
    if (pane.panel->IsShown()) arranged.push_back(pane.panel);
  if (mergePanel != nullptr) {
    mergePanel->Show(mergeShown);
    if (mergeShown) arranged.push_back(mergePanel);
    // A hidden merge panel moves into the container too, so it survives the old splitters.
    if (mergePanel->GetParent() != paneContainer) mergePanel->Reparent(paneContainer);
  }
  for (wxWindow* window : arranged)
    if (window->GetParent() != paneContainer) window->Reparent(paneContainer);

  wxSizer* sizer = paneContainer->GetSizer();
  if (sizer == nullptr) return;
  sizer->Clear(false);
  for (wxWindow* child : wxWindowList(paneContainer->GetChildren()))
    if (wxDynamicCast(child, wxSplitterWindow) != nullptr) child->Destroy();

  if (arranged.size() == 1) sizer->Add(arranged.front(), 1, wxEXPAND);
  if (arranged.size() >= 2) {
    // The splitters stay hidden while the panes move into them: GTK would otherwise hide each
    // pane moved into a shown window until the next idle time, which comes only once GTK has
    // laid out every line of every pane, and the window would first show without its panes.
    std::vector<wxSplitterWindow*> splitters;
    wxWindow* right = arranged.back();
    for (size_t i = arranged.size() - 1; i-- > 0;) {
      auto* splitter = new wxSplitterWindow();
      splitter->Hide();
      splitter->Create(paneContainer, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_LIVE_UPDATE | wxSP_3D,
                       wxS("splitter"));
      splitter->SetMinimumPaneSize(kMinimumPaneWidth);
      splitter->SetSashGravity(0.5);
      arranged[i]->Reparent(splitter);
      right->Reparent(splitter);
      splitter->SplitVertically(arranged[i], right);
      splitters.push_back(splitter);
      right = splitter;
    }
    for (wxSplitterWindow* splitter : splitters) splitter->Show();
    sizer->Add(right, 1, wxEXPAND);
  }
  paneContainer->Layout();
  if (!arranged.empty()) CallAfter(&NWayDiffViewerDialog::EqualizePaneWidths);
}

void NWayDiffViewerDialog::EqualizePaneWidths() {
  int32_t count = 0;
  for (const SourcePane& pane : sourcePanes)
    if (pane.panel->IsShown()) ++count;
  if (mergeShown && mergePanel != nullptr) ++count;
  if (count == 0) return;
  if (count < 2) {
    Layout();
    return;
  }
  const int32_t locationWidth = locationPane != nullptr && locationPane->IsShown() ? locationPane->GetSize().x : 0;
  const int32_t share = EqualPaneShare(paneContainer->GetClientSize().x, GetClientSize().x, locationWidth, count);
  wxSplitterWindow* splitter = OutermostSplitter(paneContainer);
  for (int32_t set = 0; splitter != nullptr && set < count - 1; ++set) {
    splitter->SetSashPosition(share, true);
    splitter = wxDynamicCast(splitter->GetWindow2(), wxSplitterWindow);
  }
  Layout();
}

}  // namespace Tarnwell
