#pragma once
#include <wx/window.h>

#include <vector>

namespace Tarnwell::GuiTest {

// Every control of type T below window, depth first in the order they were created: how a
// window test finds controls that the window keeps to itself.
template <class T>
std::vector<T*> ChildrenOf(wxWindow* window) {
  std::vector<T*> found;
  for (wxWindow* child : window->GetChildren()) {
    if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
    std::vector<T*> below = ChildrenOf<T>(child);
    found.insert(found.end(), below.begin(), below.end());
  }
  return found;
}

}  // namespace Tarnwell::GuiTest
