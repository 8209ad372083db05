// Synchronised scrolling of the text panes. wxGTK sends no scroll events for a text control's
// own scroll bars, so a user's drag or click on them arrives through PaneScroller::OnScrolled
// and is followed like a thumb track, with the thumb release's alignment deferred; wheel and
// navigation keys are taken here before GTK scrolls, so every pane moves by the same lines.
#include <wx/textctrl.h>

#include "viewer/gutter_panel.h"
#include "viewer/location_pane.h"
#include "viewer/model/viewer_navigation.h"
#include "viewer/monospace_font.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {
namespace {

// Whether a key pressed in an editable pane may change its text: typing, deleting, a line
// break or a tab (pasting and cutting arrive as their own events).
bool KeyMayEdit(const wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  const bool deletes = key == WXK_BACK || key == WXK_DELETE || key == WXK_NUMPAD_DELETE;
  // With Alt or Ctrl held, only Ctrl with a delete key counts, such as Ctrl+Backspace. Otherwise a
  // printable character counts, for example Shift+A, which gives 'A', while F5 gives WXK_NONE and
  // does not.
  if (event.AltDown() || event.ControlDown()) return event.ControlDown() && deletes;
  return deletes || key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_TAB ||
         (event.GetUnicodeKey() != WXK_NONE && event.GetUnicodeKey() >= WXK_SPACE);
}

}  // namespace

// Used for each source pane and, once, for the merge pane. Each lambda skips first so the
// control's own handling still runs.
void NWayDiffViewerDialog::BindTextPaneEvents(wxTextCtrl* pane) {
  pane->Bind(wxEVT_KEY_DOWN, &NWayDiffViewerDialog::OnPaneKeyDown, this);
  pane->Bind(wxEVT_KEY_UP, [this, pane](wxKeyEvent& event) {
    event.Skip();
    UpdateCursorStatus(pane);
  });
  pane->Bind(wxEVT_TEXT_COPY, &NWayDiffViewerDialog::OnPaneCopy, this);
  for (const wxEventTypeTag<wxClipboardTextEvent>& edit : {wxEVT_TEXT_PASTE, wxEVT_TEXT_CUT})
    pane->Bind(edit, [this, pane](wxClipboardTextEvent& event) {
      event.Skip();
      // A paste or cut can change any number of lines, so the whole pane is coloured again.
      ColourWholePane(pane);
    });
  pane->Bind(wxEVT_MOUSEWHEEL, &NWayDiffViewerDialog::OnPaneMouseWheel, this);
  pane->Bind(wxEVT_LEFT_UP, [this, pane](wxMouseEvent& event) {
    event.Skip();
    UpdateCursorStatus(pane);
    UpdateStructurePath(pane);
  });
  pane->Bind(wxEVT_TEXT, &NWayDiffViewerDialog::OnPaneTextChanged, this);
  // The scroll bar's four step events each reach OnPaneScrollStep with the matching request.
  const std::pair<wxEventTypeTag<wxScrollWinEvent>, ScrollRequest> steps[] = {{wxEVT_SCROLLWIN_LINEDOWN, ScrollRequest::LineDown},
                                                         {wxEVT_SCROLLWIN_LINEUP, ScrollRequest::LineUp},
                                                         {wxEVT_SCROLLWIN_PAGEDOWN, ScrollRequest::PageDown},
                                                         {wxEVT_SCROLLWIN_PAGEUP, ScrollRequest::PageUp}};
  for (const auto& [type, request] : steps)
    pane->Bind(type, [this, request = request](wxScrollWinEvent& event) { OnPaneScrollStep(event, request); });
}

// pane.scroller must exist, because it is dereferenced without a check.
void NWayDiffViewerDialog::FollowPaneScrolling(SourcePane& pane) {
  wxTextCtrl* text = pane.text;
  // The gutter draws the rows in view, however the pane got there: wheel, keys, navigation.
  if (GutterPanel* gutter = pane.gutter) pane.scroller->OnMoved([gutter] { gutter->Refresh(); });
  // Lines coming into view take their colours before GTK draws them.
  pane.scroller->OnViewChanged([this, text] {
    // The pane is looked up by its text control each time, so this does nothing once no pane holds
    // that control.
    if (SourcePane* shown = PaneOf(text)) ColourPaneView(*shown);
  });
  pane.scroller->OnScrolled([this, text] {
    OnPaneThumbTrack(text);
    OnPaneThumbRelease(text);
  });
}

SourcePane* NWayDiffViewerDialog::PaneOf(const wxTextCtrl* text) {
  for (SourcePane& pane : sourcePanes)
    if (pane.text != nullptr && pane.text == text) return &pane;
  return nullptr;
}

void NWayDiffViewerDialog::OnPaneKeyDown(wxKeyEvent& event) {
  auto* pane = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
  // For a key that may edit an editable pane, the whole pane is coloured before the edit lands.
  if (pane != nullptr && pane->IsEditable() && KeyMayEdit(event)) ColourWholePane(pane);
  // Ctrl+C is handled here, not skipped, so that the copy goes through OnPaneCopy and loses its
  // line-number prefixes.
  if (event.GetKeyCode() == 'C' && event.GetModifiers() == wxMOD_CONTROL) {
    wxClipboardTextEvent copy(wxEVT_TEXT_COPY, event.GetId());
    copy.SetEventObject(event.GetEventObject());
    OnPaneCopy(copy);
    return;
  }
  OnPaneNavigationKey(event);
}

void NWayDiffViewerDialog::OnPaneNavigationKey(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  const bool navigation = key == WXK_HOME || key == WXK_END || key == WXK_UP || key == WXK_DOWN ||
                          key == WXK_PAGEUP || key == WXK_PAGEDOWN;
  // Without synchronisation, or during a sync, the key is skipped so the control moves as usual.
  if (!navigation || !options.syncScroll || scrollSyncInProgress) {
    event.Skip();
    return;
  }
  // The key is not skipped, so the control does not move by itself. The guard keeps scroll
  // callbacks fired by these moves from starting another sync.
  scrollSyncInProgress = true;
  const bool fromMerge = IsMergeControl(event.GetEventObject());
  // Home and End move every source pane's caret to the start or end. For example, Home in pane 2
  // puts every caret at 0, while the merge pane jumps only when the key came from it.
  if (key == WXK_HOME || key == WXK_END) {
    auto jump = [key](wxTextCtrl* text) {
      const long position = key == WXK_HOME ? 0 : text->GetLastPosition();
      text->SetInsertionPoint(position);
      text->ShowPosition(position);
    };
    for (SourcePane& pane : sourcePanes)
      if (pane.text != nullptr) jump(pane.text);
    if (fromMerge && mergeShown) jump(mergeText);
  } else {
    const ScrollRequest request = key == WXK_UP       ? ScrollRequest::LineUp
                                  : key == WXK_DOWN   ? ScrollRequest::LineDown
                                  : key == WXK_PAGEUP ? ScrollRequest::PageUp
                                                      : ScrollRequest::PageDown;
    ScrollAllPanes(request);
    if (fromMerge && mergeShown) Step(*mergeScroller, request);
  }
  scrollSyncInProgress = false;
  // A key from a source pane moves the merge pane afterwards, once the source panes' new top lines
  // can be read.
  if (!fromMerge && mergeShown) {
    auto* source = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
    CallAfter([this, source] { SyncMergePaneFromSource(source); });
  }
  QueueViewportUpdate();
}

void NWayDiffViewerDialog::OnPaneMouseWheel(wxMouseEvent& event) {
  // Ctrl with the wheel changes the font size of the source panes only.
  if (event.ControlDown()) {
    fontSize = FontSizeAfterWheel(fontSize, event.GetWheelRotation());
    for (SourcePane& pane : sourcePanes)
      if (pane.text != nullptr) pane.text->SetFont(MonospaceFont(fontSize));
    return;
  }
  if (!options.syncScroll || event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) {
    event.Skip();
    return;
  }
  // The same line count is applied to every source pane, so the panes keep their offsets.
  const int lines = WheelScrollLines(event.GetWheelRotation(), event.GetWheelDelta(), event.GetLinesPerAction());
  if (IsMergeControl(event.GetEventObject())) {
    mergeScroller->ScrollLines(lines);
    CallAfter(&NWayDiffViewerDialog::SyncSourcePanesFromMerge);
  } else {
    for (SourcePane& pane : sourcePanes)
      if (pane.scroller != nullptr) pane.scroller->ScrollLines(lines);
    // The merge pane follows the first pane, since every source pane moved by the same lines.
    QueueMergeSyncFromFirstPane();
  }
  QueueViewportUpdate();
}

// Horizontal steps, or steps while synchronisation is off, are left to the control.
void NWayDiffViewerDialog::OnPaneScrollStep(wxScrollWinEvent& event, ScrollRequest request) {
  if (event.GetOrientation() != wxVERTICAL || !options.syncScroll) {
    event.Skip();
    return;
  }
  if (IsMergeControl(event.GetEventObject())) {
    Step(*mergeScroller, request);
    CallAfter(&NWayDiffViewerDialog::SyncSourcePanesFromMerge);
  } else {
    ScrollAllPanes(request);
    QueueMergeSyncFromFirstPane();
  }
  QueueViewportUpdate();
}

// Each request is one line or one page, up or down.
void NWayDiffViewerDialog::Step(PaneScroller& scroller, ScrollRequest request) {
  switch (request) {
    case ScrollRequest::LineDown: scroller.ScrollLines(1); break;
    case ScrollRequest::LineUp: scroller.ScrollLines(-1); break;
    case ScrollRequest::PageDown: scroller.ScrollPages(1); break;
    case ScrollRequest::PageUp: scroller.ScrollPages(-1); break;
  }
}

void NWayDiffViewerDialog::ScrollAllPanes(ScrollRequest request) {
  for (SourcePane& pane : sourcePanes)
    if (pane.scroller != nullptr) Step(*pane.scroller, request);
}

// Deferred so that the first pane's top line is read after this event's scrolling has taken
// effect.
void NWayDiffViewerDialog::QueueMergeSyncFromFirstPane() {
  if (!mergeShown || sourcePanes.empty() || sourcePanes.front().text == nullptr) return;
  wxTextCtrl* first = sourcePanes.front().text;
  CallAfter([this, first] { SyncMergePaneFromSource(first); });
}

// Every other pane goes to the source's pixel position; between the merge pane and the source
// panes, whose heights differ, the position goes over as the same share of the scroll range.
void NWayDiffViewerDialog::OnPaneThumbTrack(wxTextCtrl* source) {
  // A frozen source is ignored.
  if (!options.syncScroll || source == nullptr || source->IsFrozen()) return;
  if (IsMergeControl(source)) {
    if (!mergeShown) return;
    const PaneScroller::ScrollInfo merge = mergeScroller->VInfo();
    for (SourcePane& pane : sourcePanes)
      if (pane.scroller != nullptr) SetShareOfRange(*pane.scroller, merge);
    QueueViewportUpdate();
    return;
  }
  SourcePane* from = PaneOf(source);
  if (from == nullptr) return;
  const PaneScroller::ScrollInfo info = from->scroller->VInfo();
  // Source panes share a pixel position. The merge pane, whose height differs, takes the same
  // share of its range.
  for (SourcePane& pane : sourcePanes)
    if (&pane != from && pane.scroller != nullptr) pane.scroller->SetPixelY(info.pos);
  if (mergeShown && mergeScroller != nullptr) SetShareOfRange(*mergeScroller, info);
  QueueViewportUpdate();
}

// The target takes the same share of its own range. For example, a source with max 1000, page 200
// and pos 400 has range 800 and share 400/801 ≈ 0.4994; a target with max 2000 and page 300 then
// gets 1701 × 0.4994 ≈ 849. A negative range leaves the target alone.
void NWayDiffViewerDialog::SetShareOfRange(PaneScroller& target, const PaneScroller::ScrollInfo& source) {
  const int range = source.max - source.page;
  if (range < 0) return;
  const PaneScroller::ScrollInfo info = target.VInfo();
  const double share = static_cast<double>(source.pos) / static_cast<double>(range + 1);
  target.SetPixelY(static_cast<int>(share * static_cast<double>(info.max - info.page + 1)));
}

void NWayDiffViewerDialog::OnPaneThumbRelease(wxTextCtrl* source) {
  // Alignment is deferred until after the current event, so the pixel moves of the track have been
  // made first.
  if (options.syncScroll) CallAfter([this, source] { AlignPanesToSource(source); });
}

// Pixel positions differ where lines wrap differently; first lines are what must agree.
void NWayDiffViewerDialog::AlignPanesToSource(wxTextCtrl* source) {
  // Deferred: synchronisation may have been switched off since.
  if (!options.syncScroll || source == nullptr || source->IsFrozen()) return;
  if (IsMergeControl(source)) {
    SyncSourcePanesFromMerge();
    QueueViewportUpdate();
    return;
  }
  SourcePane* from = PaneOf(source);
  if (from == nullptr) return;
  // Every other source pane scrolls by the difference in first visible lines, and the merge pane
  // then follows through its line maps.
  const int first = from->scroller->FirstVisibleLine();
  for (SourcePane& pane : sourcePanes) {
    if (&pane == from || pane.scroller == nullptr) continue;
    const int delta = first - pane.scroller->FirstVisibleLine();
    if (delta != 0) pane.scroller->ScrollLines(delta);
  }
  SyncMergePaneFromSource(source);
  QueueViewportUpdate();
}

// Each call queues one update, which reads the scroll state current at the time it runs.
void NWayDiffViewerDialog::QueueViewportUpdate() { CallAfter(&NWayDiffViewerDialog::UpdateLocationViewport); }

void NWayDiffViewerDialog::UpdateLocationViewport() {
  // The location pane's viewport follows the first source pane only.
  if (locationPane == nullptr || sourcePanes.empty() || sourcePanes.front().scroller == nullptr) return;
  const PaneScroller& first = *sourcePanes.front().scroller;
  locationPane->SetViewport(first.FirstVisibleLine(), first.VisibleLineCount());
}

void NWayDiffViewerDialog::OnSize(wxSizeEvent& event) {
  // The event is skipped so the sizers still lay out. The widths are shared after that layout,
  // when the sizes are final.
  event.Skip();
  CallAfter(&NWayDiffViewerDialog::EqualizePaneWidths);
}

}  // namespace Tarnwell
