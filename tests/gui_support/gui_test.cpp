/*
 * Drives the toolkit for window tests. Pump drains GTK's queue, then wx's pending events and idle
 * handlers, and the PumpUntil helpers repeat that until a condition holds or a first draw happens,
 * failing the test on timeout. The Send helpers build wx command or key events stamped with the
 * target's id and object and hand them straight to the target's handler. SendWheel instead builds
 * raw GDK scroll events so that GTK itself processes them. The screenshot helpers act only when
 * TARNWELL_SCREENSHOT_DIR is set.
 */
#include "gui_support/gui_test.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/window.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace Tarnwell::GuiTest {
namespace {

// Giving the event the target's object and id makes handlers bound by id, or handlers that call
// GetEventObject, see it as coming from that control; the result is whether any handler processed
// it.
bool Deliver(wxWindow* target, wxEvent& event) {
  event.SetEventObject(target);
  event.SetId(target->GetId());
  return target->GetEventHandler()->ProcessEvent(event);
}

bool DeliverKey(wxWindow* target, wxEventType type, int keyCode, int modifiers) {
  wxKeyEvent event(type);
  event.m_keyCode = keyCode;
  event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
  event.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
  event.SetAltDown((modifiers & wxMOD_ALT) != 0);
  // A handler that calls Skip lets the key go on, so it counts as not consumed even when
  // ProcessEvent reported it handled.
  return Deliver(target, event) && !event.GetSkipped();
}

}  // namespace

void Pump() {
  // Twice, because handling one batch (a deferred call, an idle task) often queues the next.
  for (int round = 0; round < 2; ++round) {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    // wx's queued events, CallAfter calls included, run only once GTK's queue is empty; the idle
    // handlers run after them.
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
  }
}

bool PumpUntilDrawn(wxWindow* window, std::chrono::milliseconds timeout) {
  bool drawn = false;
  auto* widget = static_cast<GtkWidget*>(window->GetHandle());
  // Connected after the default handler so the flag is set once the widget has painted; returning
  // FALSE lets other draw handlers still run.
  const gulong handler = g_signal_connect_after(widget, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer flag) -> gboolean {
                                                  *static_cast<bool*>(flag) = true;
                                                  return FALSE;
                                                }),
                                                &drawn);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!drawn && std::chrono::steady_clock::now() < deadline) {
    // Handles one GTK event at a time so the loop stops right after the draw, without running the
    // pending and idle work that Pump would; it sleeps 1 ms only when nothing is queued.
    if (gtk_events_pending())
      gtk_main_iteration_do(FALSE);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Disconnected before returning because the callback writes through a pointer to drawn, a local
  // of this call.
  g_signal_handler_disconnect(widget, handler);
  if (!drawn) ADD_FAILURE() << "window not drawn within " << timeout.count() << " ms";
  return drawn;
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  // done is checked before the deadline, so a condition that already holds returns true without
  // pumping, even with a zero timeout.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "condition not reached within " << timeout.count() << " ms";
      return false;
    }
    Pump();
    // The 2 ms sleep keeps the loop from spinning at full speed between pumps.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void SendButton(wxWindow* target) {
  wxCommandEvent event(wxEVT_BUTTON);
  Deliver(target, event);
}

// Unlike the other senders, this keeps the menu entry's id instead of the target's, so it does not
// go through Deliver.
void SendMenu(wxWindow* target, int id) {
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(target);
  target->GetEventHandler()->ProcessEvent(event);
}

void SendToggle(wxWindow* target, bool pressed) {
  wxCommandEvent event(wxEVT_TOGGLEBUTTON);
  event.SetInt(pressed ? 1 : 0);
  Deliver(target, event);
}

void SendCheckBox(wxCheckBox* box, bool checked) {
  // The control is set before the event, so a handler that reads GetValue sees the same state as
  // the event's int.
  box->SetValue(checked);
  wxCommandEvent event(wxEVT_CHECKBOX);
  event.SetInt(checked ? 1 : 0);
  Deliver(box, event);
}

void SendChoice(wxWindow* target, int selection) {
  wxCommandEvent event(wxEVT_CHOICE);
  event.SetInt(selection);
  Deliver(target, event);
}

bool SendCharHook(wxWindow* target, int keyCode, int modifiers) {
  return DeliverKey(target, wxEVT_CHAR_HOOK, keyCode, modifiers);
}

bool SendKeyDown(wxWindow* target, int keyCode, int modifiers) {
  return DeliverKey(target, wxEVT_KEY_DOWN, keyCode, modifiers);
}

void SendWheel(wxTextCtrl* pane, int steps) {
  // The text control's GTK handle is a container whose child is the text view; the scroll events
  // go to the view's text window, where a real wheel turn would arrive.
  GtkWidget* view = gtk_bin_get_child(GTK_BIN(static_cast<GtkWidget*>(pane->GetHandle())));
  GdkWindow* textWindow = gtk_text_view_get_window(GTK_TEXT_VIEW(view), GTK_TEXT_WINDOW_TEXT);
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(textWindow)));
  // The sign picks the direction and the magnitude the count: steps of -3 sends three scroll-up
  // events, and 0 sends none.
  for (int i = 0; i < std::abs(steps); ++i) {
    GdkEvent* event = gdk_event_new(GDK_SCROLL);
    // gdk_event_free releases a reference to the event's window, so one is taken here to keep
    // textWindow alive across iterations.
    event->scroll.window = GDK_WINDOW(g_object_ref(textWindow));
    event->scroll.send_event = TRUE;
    event->scroll.time = GDK_CURRENT_TIME;
    event->scroll.x = 10;
    event->scroll.y = 10;
    event->scroll.direction = steps > 0 ? GDK_SCROLL_DOWN : GDK_SCROLL_UP;
    gdk_event_set_device(event, pointer);
    gtk_main_do_event(event);
    gdk_event_free(event);
  }
}

std::string SaveScreenshot(wxWindow* window, const std::string& name) {
  const char* folder = std::getenv("TARNWELL_SCREENSHOT_DIR");
  // An unset or empty variable both mean no screenshots; the empty result tells the caller nothing
  // was written.
  if (folder == nullptr || *folder == '\0') return {};
  // Painting follows GTK's frame clock, so give it a few frames.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
  while (std::chrono::steady_clock::now() < until) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  GdkWindow* gdkWindow = gtk_widget_get_window(static_cast<GtkWidget*>(window->GetHandle()));
  if (gdkWindow == nullptr) return {};
  int width = gdk_window_get_width(gdkWindow);
  int height = gdk_window_get_height(gdkWindow);
  // Captures the whole window from its origin; a null result means the capture failed and no file
  // is made.
  GdkPixbuf* picture = gdk_pixbuf_get_from_window(gdkWindow, 0, 0, width, height);
  if (picture == nullptr) return {};
  std::error_code ignored;
  // A failed directory creation is ignored here; gdk_pixbuf_save then fails, and the empty string
  // reports it.
  std::filesystem::create_directories(folder, ignored);
  std::string path = std::string(folder) + "/" + name + ".png";
  bool saved = gdk_pixbuf_save(picture, path.c_str(), "png", nullptr, nullptr);
  g_object_unref(picture);
  return saved ? path : std::string();
}

void SaveDialogScreenshot(wxDialog& dialog, const std::string& name) {
  // Only an unset variable skips the dialog; a set but empty one still shows it, and
  // SaveScreenshot then writes nothing.
  if (std::getenv("TARNWELL_SCREENSHOT_DIR") == nullptr) return;
  dialog.Show();
  PumpUntil([&] { return dialog.IsShownOnScreen(); });
  // Twenty more pumps after the dialog is on screen let its contents lay out and paint before the
  // capture.
  for (int i = 0; i < 20; ++i) Pump();
  SaveScreenshot(&dialog, name);
  dialog.Hide();
}

}  // namespace Tarnwell::GuiTest
