#pragma once
#include <string>

class wxTextCtrl;

namespace Tarnwell {

// Takes the field's text into path unless the field still shows path as the dialog put it
// there, so a byte path that is not UTF-8 is kept.
void TakePathFrom(const wxTextCtrl* field, std::string& path);

}  // namespace Tarnwell
