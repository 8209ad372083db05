#pragma once
#include <wx/string.h>

#include <string>
#include <string_view>

namespace Tarnwell {

// Text crossing into and out of the windows. The logic holds UTF-8 byte strings; a window shows
// them through ToWx and hands user text back through FromWx. Neither depends on the locale.

// bytes as a wxString: valid UTF-8 as it is, anything else decoded whole as Windows-1252, so a
// non-empty text never comes out empty.
wxString ToWx(std::string_view bytes);

// text as UTF-8.
std::string FromWx(const wxString& text);

}  // namespace Tarnwell
