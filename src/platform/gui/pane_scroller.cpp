#include "platform/gui/pane_scroller.h"

#include <gtk/gtk.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

#include "platform/gui/pane_buffer.h"

namespace Tarnwell {

struct PaneScroller::State {
  wxTextCtrl* pane = nullptr;
  GtkTextView* view = nullptr;
  GtkAdjustment* adjustment = nullptr;  // referenced, so it can be disconnected after the pane
  gulong handler = 0;
  gulong resizeHandler = 0;
  GtkAdjustment* horizontal = nullptr;  // referenced as adjustment is
  gulong horizontalHandlers[2] = {0, 0};
  int ownMoves = 0;  // > 0 while this scroller sets the adjustment itself
  int frozen = 0;
  int frozenY = 0;
  std::function<void()> onScrolled;
  std::function<void()> onMoved;
  std::function<void()> onViewChanged;

  void MoveTo(double y) {
    double lower = gtk_adjustment_get_lower(adjustment);
    double top = gtk_adjustment_get_upper(adjustment) - gtk_adjustment_get_page_size(adjustment);
    ++ownMoves;
    gtk_adjustment_set_value(adjustment, std::clamp(y, lower, std::max(lower, top)));
    --ownMoves;
  }

  // The top and height of a text line in buffer pixels.
  void LineRange(int line, int* y, int* height) const {
    GtkTextIter iter;
    gtk_text_buffer_get_iter_at_line(gtk_text_view_get_buffer(view), &iter, line);
    gtk_text_view_get_line_yrange(view, &iter, y, height);
  }

  static void ValueChanged(GtkAdjustment*, gpointer data) {
    auto* state = static_cast<State*>(data);
    if (state->onMoved) state->onMoved();
    if (state->onViewChanged) state->onViewChanged();
    if (state->ownMoves == 0 && state->onScrolled) state->onScrolled();
  }

  // Whether GTK has laid out the line at the top of the view. Before a view is first laid out
  // (the window just shown, or a new text) its lines have no height yet and the line "at the
  // top" is any line; GTK lays out the lines in view before it draws them and so changes the
  // text's height, which signals again.
  bool TopLaidOut() const {
    GdkRectangle visible;
    gtk_text_view_get_visible_rect(view, &visible);
    GtkTextIter iter;
    int top = 0, height = 0;
    gtk_text_view_get_line_at_y(view, &iter, visible.y, &top);
    gtk_text_view_get_line_yrange(view, &iter, &top, &height);
    return height > 1;
  }

  static void ViewChanged(GtkAdjustment*, gpointer data) {
    auto* state = static_cast<State*>(data);
    if (state->onViewChanged && state->TopLaidOut()) state->onViewChanged();
  }
};

PaneScroller::PaneScroller(wxTextCtrl* pane) : state_(std::make_shared<State>()) {
  state_->pane = pane;
  GtkWidget* scrolled = static_cast<GtkWidget*>(pane->GetHandle());
  state_->view = GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(scrolled)));
  state_->adjustment = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(state_->view));
  g_object_ref(state_->adjustment);
  state_->handler = g_signal_connect(state_->adjustment, "value-changed",
                                     G_CALLBACK(&State::ValueChanged), state_.get());
  state_->resizeHandler =
      g_signal_connect(state_->adjustment, "changed", G_CALLBACK(&State::ViewChanged), state_.get());
  // Columns coming into view change what is in view as well.
  state_->horizontal = gtk_scrollable_get_hadjustment(GTK_SCROLLABLE(state_->view));
  g_object_ref(state_->horizontal);
  state_->horizontalHandlers[0] =
      g_signal_connect(state_->horizontal, "value-changed", G_CALLBACK(&State::ViewChanged), state_.get());
  state_->horizontalHandlers[1] =
      g_signal_connect(state_->horizontal, "changed", G_CALLBACK(&State::ViewChanged), state_.get());
}

PaneScroller::~PaneScroller() {
  g_signal_handler_disconnect(state_->adjustment, state_->handler);
  g_signal_handler_disconnect(state_->adjustment, state_->resizeHandler);
  for (gulong handler : state_->horizontalHandlers) g_signal_handler_disconnect(state_->horizontal, handler);
  g_object_unref(state_->horizontal);
  g_object_unref(state_->adjustment);
}

int PaneScroller::FirstVisibleLine() const {
  GdkRectangle visible;
  gtk_text_view_get_visible_rect(state_->view, &visible);
  GtkTextIter iter;
  int lineTop = 0;
  gtk_text_view_get_line_at_y(state_->view, &iter, visible.y, &lineTop);
  return gtk_text_iter_get_line(&iter);
}

int PaneScroller::VisibleLineCount() const {
  GdkRectangle visible;
  gtk_text_view_get_visible_rect(state_->view, &visible);
  int y = 0, height = 0;
  state_->LineRange(FirstVisibleLine(), &y, &height);
  if (height < 2) height = 1;
  return std::max(1, visible.height / height);
}

std::optional<std::pair<long, long>> PaneScroller::VisibleCharactersOf(int line) const {
  GdkRectangle visible;
  gtk_text_view_get_visible_rect(state_->view, &visible);
  int top = 0, height = 0;
  state_->LineRange(line, &top, &height);
  const int from = std::max(visible.y, top);
  const int to = std::min(visible.y + visible.height, top + height) - 1;
  if (from > to) return std::nullopt;
  GtkTextIter first, last;
  gtk_text_view_get_iter_at_location(state_->view, &first, visible.x, from);
  gtk_text_view_get_iter_at_location(state_->view, &last, visible.x + visible.width, to);
  return std::make_pair(static_cast<long>(gtk_text_iter_get_offset(&first)),
                        static_cast<long>(gtk_text_iter_get_offset(&last)));
}

void PaneScroller::ScrollLines(int delta) {
  if (delta == 0) return;
  int lines = gtk_text_buffer_get_line_count(gtk_text_view_get_buffer(state_->view));
  int target = std::clamp(FirstVisibleLine() + delta, 0, std::max(0, lines - 1));
  int y = 0, height = 0;
  state_->LineRange(target, &y, &height);
  state_->MoveTo(y);
}

void PaneScroller::ScrollPages(int delta) { ScrollLines(delta * VisibleLineCount()); }

void PaneScroller::SetPixelY(int y) { state_->MoveTo(y); }

PaneScroller::ScrollInfo PaneScroller::VInfo() const {
  GtkAdjustment* a = state_->adjustment;
  return {static_cast<int>(std::lround(gtk_adjustment_get_upper(a))),
          static_cast<int>(std::lround(gtk_adjustment_get_page_size(a))),
          static_cast<int>(std::lround(gtk_adjustment_get_value(a)))};
}

void PaneScroller::OnScrolled(std::function<void()> callback) { state_->onScrolled = std::move(callback); }

void PaneScroller::OnMoved(std::function<void()> callback) { state_->onMoved = std::move(callback); }

void PaneScroller::OnViewChanged(std::function<void()> callback) { state_->onViewChanged = std::move(callback); }

void PaneScroller::Freeze() {
  if (state_->frozen++ == 0) {
    state_->frozenY = VInfo().pos;
    PaneBuffer(state_->pane);  // noted while the view still shows it, so frozen panes can be coloured
  }
  state_->pane->Freeze();
}

void PaneScroller::Thaw() {
  state_->pane->Thaw();
  if (--state_->frozen > 0) return;
  // GTK puts the view back at the top when the text returns; set the position once it has.
  std::weak_ptr<State> weak = state_;
  int y = state_->frozenY;
  state_->pane->CallAfter([weak, y] {
    if (auto state = weak.lock()) state->MoveTo(y);
  });
}

}  // namespace Tarnwell
