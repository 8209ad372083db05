/*
 * Reaches a multi-line pane's GTK text buffer directly and stores it as data on the pane's widget,
 * so it can still be found while the pane is frozen. The text setter and getter go through that
 * buffer. When no buffer was ever stored, the setter falls back to wxWidgets' ChangeValue and the
 * getter returns empty text.
 */
#include "platform/gui/pane_buffer.h"

#include <wx/event.h>
#include <wx/textctrl.h>

namespace Tarnwell {
namespace {

constexpr const char* kBufferKey = "tarnwell-pane-buffer";

}  // namespace

GtkTextBuffer* PaneBuffer(wxTextCtrl* pane) {
  GObject* scrolled = G_OBJECT(pane->GetHandle());
  if (pane->IsFrozen()) return static_cast<GtkTextBuffer*>(g_object_get_data(scrolled, kBufferKey));
  GtkTextView* view = GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(pane->GetHandle())));
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(view);
  g_object_set_data(scrolled, kBufferKey, buffer);
  return buffer;
}

void SetPaneText(wxTextCtrl* pane, std::string_view utf8) {
  GtkTextBuffer* buffer = PaneBuffer(pane);
  if (buffer == nullptr) {  // frozen before it was ever asked: the toolkit's own call
    pane->ChangeValue(wxString::FromUTF8(utf8.data(), utf8.size()));
    return;
  }
  {
    const wxEventBlocker quiet(pane, wxEVT_TEXT);
    // Text events are blocked only while GTK replaces the text. An empty view may carry a null
    // pointer, so "" is passed in its place.
    gtk_text_buffer_set_text(buffer, utf8.empty() ? "" : utf8.data(), static_cast<gint>(utf8.size()));
  }
  // This marks the pane as unmodified, as ChangeValue would.
  pane->DiscardEdits();
}

std::string PaneText(wxTextCtrl* pane) {
  GtkTextBuffer* buffer = PaneBuffer(pane);
  if (buffer == nullptr) return {};
  GtkTextIter start;
  GtkTextIter end;
  gtk_text_buffer_get_bounds(buffer, &start, &end);
  gchar* utf8 = gtk_text_buffer_get_text(buffer, &start, &end, TRUE);
  std::string text(utf8);
  g_free(utf8);
  return text;
}

}  // namespace Tarnwell
