/*
 * Colours backgrounds of a wxGTK text pane with GTK text tags applied directly to the pane's
 * buffer. One tag per colour is created in the buffer's tag table and found again by name on later
 * calls. Before it is applied, every other tag with wxWidgets' background prefix is removed from
 * the range, so each range ends with one background. A frozen pane goes through SetStyle instead.
 */
#include "platform/gui/pane_backgrounds.h"

#include <gtk/gtk.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <cstring>

namespace Tarnwell {
namespace {

// wxTextCtrl::SetStyle names its background tags with this prefix and removes every tag so
// named from a range before it colours it; ours are named alike, so either replaces the other.
constexpr const char* kBackgroundTagPrefix = "WXBACKCOLOR";

GtkTextTag* BackgroundTag(GtkTextBuffer* buffer, const wxColour& colour) {
  char name[64];
  // The name holds the colour as six hex digits, so red 255, green 0 and blue 16 give "WXBACKCOLOR
  // pane ff0010", and the same colour reuses one tag.
  std::snprintf(name, sizeof name, "%s pane %02x%02x%02x", kBackgroundTagPrefix, colour.Red(), colour.Green(),
                colour.Blue());
  if (GtkTextTag* tag = gtk_text_tag_table_lookup(gtk_text_buffer_get_tag_table(buffer), name)) return tag;
  const GdkRGBA rgba{colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, 1.0};
  return gtk_text_buffer_create_tag(buffer, name, "background-rgba", &rgba, nullptr);
}

// Every background tag of the buffer but keep.
std::vector<GtkTextTag*> OtherBackgroundTags(GtkTextBuffer* buffer, GtkTextTag* keep) {
  struct Search {
    GtkTextTag* keep;
    std::vector<GtkTextTag*> found;
  } search{keep, {}};
  gtk_text_tag_table_foreach(
      gtk_text_buffer_get_tag_table(buffer),
      [](GtkTextTag* tag, gpointer data) {
        auto* search = static_cast<Search*>(data);
        gchar* name = nullptr;
        // g_object_get hands back a copy of the name, which is freed below; an anonymous tag has a
        // null name and is passed over.
        g_object_get(tag, "name", &name, nullptr);
        if (tag != search->keep && name != nullptr &&
            std::strncmp(name, kBackgroundTagPrefix, std::strlen(kBackgroundTagPrefix)) == 0)
          search->found.push_back(tag);
        g_free(name);
      },
      &search);
  return search.found;
}

}  // namespace

void SetPaneBackgrounds(wxTextCtrl* pane, const std::vector<PaneRange>& ranges, const wxColour& colour) {
  if (pane->IsFrozen()) {
    const wxTextAttr background(wxNullColour, colour);
    const long length = pane->GetLastPosition();
    for (const auto& [start, end] : ranges)
      if (start >= 0 && start < end && end <= length) pane->SetStyle(start, end, background);
    return;
  }
  GtkWidget* scrolled = static_cast<GtkWidget*>(pane->GetHandle());
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(scrolled))));
  GtkTextTag* tag = BackgroundTag(buffer, colour);
  const std::vector<GtkTextTag*> others = OtherBackgroundTags(buffer, tag);
  const long length = gtk_text_buffer_get_char_count(buffer);
  for (const auto& [start, end] : ranges) {
    // Bad ranges are skipped rather than clamped: (5, 5), (-1, 3) and a range ending past the text
    // change nothing.
    if (start < 0 || start >= end || end > length) continue;
    GtkTextIter from, to;
    gtk_text_buffer_get_iter_at_offset(buffer, &from, static_cast<gint>(start));
    gtk_text_buffer_get_iter_at_offset(buffer, &to, static_cast<gint>(end));
    for (GtkTextTag* other : others) gtk_text_buffer_remove_tag(buffer, other, &from, &to);
    gtk_text_buffer_apply_tag(buffer, tag, &from, &to);
  }
}

}  // namespace Tarnwell
