#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class wxTextCtrl;

namespace Tarnwell {

// Reads and moves the vertical scroll position of one multi-line text pane. A wxTextCtrl is a
// GtkTextView in a GtkScrolledWindow, and wxGTK sends no scroll events for it, so the viewer's
// synchronised scrolling works through this layer: line numbers are the pane's text lines
// (0-based), pixel positions those of the view's vertical adjustment.
//
// A scroller lives no longer than its pane. Never ask it for a position while the pane is frozen
// through the control itself (GTK shows an empty buffer then); use Freeze/Thaw below.
class PaneScroller {
 public:
  // The vertical scroll-bar figures: the whole height, the visible height and the top.
  struct ScrollInfo {
    int max = 0;
    int page = 0;
    int pos = 0;
  };

  explicit PaneScroller(wxTextCtrl* pane);
  ~PaneScroller();
  PaneScroller(const PaneScroller&) = delete;
  PaneScroller& operator=(const PaneScroller&) = delete;

  // The text line at the top of the visible area (also when only partly visible).
  int FirstVisibleLine() const;

  // How many lines of the pane's line height fit the visible area; at least 1.
  int VisibleLineCount() const;

  // The characters of text line `line` that lie in the visible area, as [first, last] positions
  // of the pane's text (the columns scrolled into view, or the rows of a wrapped line that
  // show); nothing when none of the line shows.
  std::optional<std::pair<long, long>> VisibleCharactersOf(int line) const;

  // Moves the top by delta text lines, clamped to the text.
  void ScrollLines(int delta);

  // Moves the top by delta pages of VisibleLineCount() lines.
  void ScrollPages(int delta);

  // Puts the top at pixel y, clamped to the scroll range.
  void SetPixelY(int y);

  ScrollInfo VInfo() const;

  // Calls callback whenever the position changes by something other than this scroller: the
  // user's scroll-bar drags and clicks, GTK's own wheel scrolling, the caret moving into view.
  void OnScrolled(std::function<void()> callback);

  // Calls callback whenever the position changes, this scroller's own moves included: for what
  // only draws the position (a gutter beside the pane).
  void OnMoved(std::function<void()> callback);

  // Calls callback whenever what is in view may have changed: the position moved (as
  // OnMoved), the columns in view moved, or the visible size or the text's size changed. It runs before GTK draws the
  // view again, so what it does to the lines in view shows in the same frame; a size change
  // before GTK has laid out the lines in view is left out (the layout that follows signals).
  void OnViewChanged(std::function<void()> callback);

  // Freezes the pane for a restyle and keeps its position: Thaw puts the top back at the pixel
  // position it had, once GTK has shown the text again.
  void Freeze();
  void Thaw();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace Tarnwell
