#pragma once
#include <wx/string.h>

#include <string>

namespace Tarnwell {

// The bytes a text field stands for after editing: original itself while the field still shows
// it unchanged (so a text that is not UTF-8 survives being shown and taken back), else the
// field's text as UTF-8.
std::string TextFromField(const wxString& shown, const std::string& original);

}  // namespace Tarnwell
