/*
 * Converts between the logic's UTF-8 byte strings and wxString, decoding bytes that are not valid
 * UTF-8 as Windows-1252.
 */
#include "platform/gui/text_edge.h"

#include "platform/cp1252.h"
#include "platform/pane_text.h"
#include "platform/utf8.h"

namespace Tarnwell {

wxString ToWx(std::string_view bytes) {
  if (IsValidUtf8(bytes)) {
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    // FromUTF8 can give an empty string for non-empty input it fails to convert, and then the
    // Windows-1252 decoding is used instead.
    if (!text.empty() || bytes.empty()) return text;
  }
  std::string decoded = Cp1252ToUtf8(bytes);
  return wxString::FromUTF8(decoded.data(), decoded.size());
}

std::string FromWx(const wxString& text) { return text.utf8_string(); }

std::string PaneTextOf(std::string_view bytes) {
  return PaneText::ToPane(IsValidUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes));
}

wxString ToWxPaneText(std::string_view bytes) {
  const std::string shown = PaneTextOf(bytes);
  return wxString::FromUTF8(shown.data(), shown.size());
}

}  // namespace Tarnwell
