// The menu bar's shortcuts from the window's lists and buttons. GTK's tree views keep Ctrl+F
// (their search), Ctrl+P, Ctrl+Home, Ctrl+Enter and Ctrl+Left/Right (their cursor) for themselves
// while they have the keyboard focus, and the results view has it right after a comparison: there
// the menu entry's shortcut goes first. Text fields keep their editing keys: they get every key
// first, and the menu bar only those they leave.
#include <wx/accel.h>
#include <wx/menu.h>
#include <wx/textentry.h>

#include <memory>

#include "mainwindow/main_frame.h"

namespace Tarnwell {
namespace {

int AccelFlagsOf(const wxKeyEvent& event) {
  int flags = wxACCEL_NORMAL;
  if (event.ControlDown()) flags |= wxACCEL_CTRL;
  if (event.ShiftDown()) flags |= wxACCEL_SHIFT;
  if (event.AltDown()) flags |= wxACCEL_ALT;
  return flags;
}

wxMenuItem* FindShortcut(wxMenu* menu, int flags, int keyCode) {
  for (wxMenuItem* item : menu->GetMenuItems()) {
    if (item->IsSubMenu()) {
      if (wxMenuItem* found = FindShortcut(item->GetSubMenu(), flags, keyCode)) return found;
      continue;
    }
    std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
    if (accel && accel->GetFlags() == flags && accel->GetKeyCode() == keyCode) return item;
  }
  return nullptr;
}

}  // namespace

void MainFrame::OnShortcutKey(wxKeyEvent& event) {
  event.Skip();
  wxWindow* focus = FindFocus();
  if (focus == nullptr || dynamic_cast<wxTextEntryBase*>(focus) != nullptr) return;
  wxMenuBar* bar = GetMenuBar();
  if (bar == nullptr) return;
  for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
    wxMenuItem* item = FindShortcut(bar->GetMenu(i), AccelFlagsOf(event), event.GetKeyCode());
    if (item == nullptr) continue;
    if (!item->IsEnabled()) return;  // the focused control may use the key
    event.Skip(false);
    ProcessCommand(item);
    return;
  }
}

}  // namespace Tarnwell
