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

// bytes as a text pane shows them: decoded as ToWx decodes them, then with NUL, CR and U+2029
// shown as PaneText's symbols (platform/pane_text.h), so every byte of a text that is not
// UTF-8 stays one character and the pane takes the text whole.
wxString ToWxPaneText(std::string_view bytes);

// The same text as UTF-8, for SetPaneText.
std::string PaneTextOf(std::string_view bytes);

}  // namespace Tarnwell
