#pragma once
// The first frame a user sees of a window, for the benchmarks that time opening one.
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <chrono>
#include <vector>

#include "window_bench.h"

namespace Tarnwell::Bench {

// Runs the toolkit's loop an event at a time until every one of windows has been drawn once
// on the screen: the frame in which the user first sees them. Showing a window only asks for
// that frame; GTK lays out and draws it from its loop.
inline void WaitUntilDrawn(const std::vector<wxWindow*>& windows) {
  struct Watch {
    GtkWidget* widget;
    gulong handler;
    bool drawn;
  };
  std::vector<Watch> watches;
  watches.reserve(windows.size());
  for (wxWindow* window : windows) {
    auto* widget = static_cast<GtkWidget*>(window->GetHandle());
    watches.push_back({widget, 0, false});
    watches.back().handler = g_signal_connect_after(
        widget, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer drawn) -> gboolean {
          *static_cast<bool*>(drawn) = true;
          return FALSE;
        }),
        &watches.back().drawn);
  }
  auto allDrawn = [&watches] {
    for (const Watch& watch : watches)
      if (!watch.drawn) return false;
    return true;
  };
  // A window that never shows (a zero-sized pane) must not hold the benchmark forever.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  const guint wakeUp = g_timeout_add(50, +[](gpointer) -> gboolean { return TRUE; }, nullptr);
  while (!allDrawn() && std::chrono::steady_clock::now() < deadline) gtk_main_iteration_do(TRUE);
  g_source_remove(wakeUp);
  for (const Watch& watch : watches) g_signal_handler_disconnect(watch.widget, watch.handler);
}

// Opens, draws and closes a window of the kind the program's main window is made of (labels,
// buttons, a check box, a choice, a text field), as the main window is open before any window
// that it opens: the toolkit's one-time start-up (its theme, fonts, input handling) then is
// not counted in the window timed after it.
inline void WarmUpToolkit() {
  auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Warm-up"), wxDefaultPosition, wxSize(640, 480));
  auto* panel = new wxPanel(frame);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(panel, wxID_ANY, wxS("Label")));
  auto* field = new wxTextCtrl(panel, wxID_ANY, wxS("text"));
  sizer->Add(field, 0, wxEXPAND);
  sizer->Add(new wxCheckBox(panel, wxID_ANY, wxS("Check box")));
  auto* choice = new wxChoice(panel, wxID_ANY);
  choice->Append(wxS("Choice"));
  choice->SetSelection(0);
  sizer->Add(choice);
  sizer->Add(new wxButton(panel, wxID_ANY, wxS("Button")));
  panel->SetSizer(sizer);
  frame->Show();
  WaitUntilDrawn({field});
  Settle();
  frame->Destroy();
  Settle();
}

}  // namespace Tarnwell::Bench
