#pragma once
#include <wx/window.h>

#include <stdexcept>
#include <string>

#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell::GuiTest {

// The control of type T below window whose label is label, as a user finds it by its text.
template <class T>
T* Labelled(wxWindow* window, const std::string& label) {
  for (T* control : ChildrenOf<T>(window))
    if (FromWx(control->GetLabel()) == label) return control;
  throw std::runtime_error("no control labelled " + label);
}

}  // namespace Tarnwell::GuiTest
