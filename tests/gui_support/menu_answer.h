#pragma once
#include <gtk/gtk.h>
#include <wx/menu.h>
#include <wx/window.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/gui/text_edge.h"

namespace Tarnwell::GuiTest {

// Answers the popup menu of one right click on window: notes its entries when it opens ("" for
// a separator), chooses the entry labelled choice (none for an empty choice) and closes the
// menu, as a user's click does.
class MenuAnswer {
 public:
  MenuAnswer(wxWindow& window, std::string choice) : window(window), choice(std::move(choice)) {
    window.Bind(wxEVT_MENU_OPEN, &MenuAnswer::OnOpen, this);
  }
  ~MenuAnswer() { window.Unbind(wxEVT_MENU_OPEN, &MenuAnswer::OnOpen, this); }

  std::optional<std::vector<std::string>> offered;  // the entries; none while no menu opened

 private:
  void OnOpen(wxMenuEvent& event) {
    event.Skip();
    wxMenu* menu = event.GetMenu();
    if (!menu || offered) return;
    offered.emplace();
    int chosen = wxID_NONE;
    for (wxMenuItem* entry : menu->GetMenuItems()) {
      offered->push_back(FromWx(entry->GetItemLabelText()));
      if (!entry->IsSeparator() && offered->back() == choice) chosen = entry->GetId();
    }
    window.CallAfter([menu, chosen] {
      if (chosen != wxID_NONE) menu->SendEvent(chosen);
      gtk_menu_popdown(GTK_MENU(menu->m_menu));
    });
  }

  wxWindow& window;
  std::string choice;
};

}  // namespace Tarnwell::GuiTest
