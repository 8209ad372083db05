/*
 * Shrinks a top-level window and moves it so that it fits the client area of its display.
 */
#include "platform/gui/work_area.h"

#include <wx/display.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace Tarnwell {

void FitToWorkArea(wxTopLevelWindow* window) {
  const int index = wxDisplay::GetFromWindow(window);
  // A window on no known display is fitted to display 0.
  const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
  window->SetMaxSize(area.GetSize());
  wxRect frame = window->GetRect();
  frame.width = std::min(frame.width, area.width);
  frame.height = std::min(frame.height, area.height);
  // Width is at most the area's width, so the bounds stay ordered. For example, with area x 0 to
  // 1919 and a width of 800 at x 1500, x is clamped to 1120.
  frame.x = std::clamp(frame.x, area.x, area.GetRight() - frame.width + 1);
  frame.y = std::clamp(frame.y, area.y, area.GetBottom() - frame.height + 1);
  window->SetSize(frame);
}

}  // namespace Tarnwell
