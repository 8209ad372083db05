/*
 * Puts a top-level window into a window group of its own, so a modal dialog in another group does
 * not claim the window's input.
 */
#include "platform/gui/modeless_input.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

namespace Tarnwell {

void TakeInputBesideModalDialogs(wxTopLevelWindow* window) {
  if (window == nullptr || window->GetHandle() == nullptr) return;
  GtkWindowGroup* group = gtk_window_group_new();
  gtk_window_group_add_window(group, GTK_WINDOW(window->GetHandle()));
  g_object_unref(group);  // the window holds its group
}

}  // namespace Tarnwell
