#include "platform/gui/clipboard_text.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "platform/gui/text_edge.h"

namespace Tarnwell {

// Reads the clipboard's text once, between an Open and a Close, and accepts both plain and Unicode
// text formats.
std::string ReadClipboardText() {
  if (!wxTheClipboard->Open()) return "";
  std::string text;
  if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
    wxTextDataObject data;
    if (wxTheClipboard->GetData(data)) text = FromWx(data.GetText());
  }
  wxTheClipboard->Close();
  return text;
}

}  // namespace Tarnwell
