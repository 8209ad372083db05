#pragma once
#include "dialogs/model/box_text.h"

class wxWindow;

namespace Tarnwell {

// Shows box as a modal message box over parent (none when null) and returns when it is closed.
void ShowBox(const BoxText& box, wxWindow* parent);

}  // namespace Tarnwell
