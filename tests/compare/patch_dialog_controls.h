#pragma once
#include <wx/button.h>

#include <string>

#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell::GuiTest {

// The button below window that reads label; null when there is none.
inline wxButton* ButtonLabelled(wxWindow* window, const std::string& label) {
  for (wxButton* button : ChildrenOf<wxButton>(window))
    if (FromWx(button->GetLabel()) == label) return button;
  return nullptr;
}

}  // namespace Tarnwell::GuiTest
