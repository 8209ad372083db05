/*
 * Encodes an image in memory with the wx handler chosen by the path's lower-cased extension, then
 * writes the bytes atomically, so a failed encoding leaves any existing file untouched.
 */
#include "image_diff_viewer/model/composite_file.h"

#include <wx/log.h>
#include <wx/mstream.h>

#include "platform/ascii_text.h"
#include "platform/atomic_file.h"

namespace Tarnwell {

bool SaveCompositeImage(const wxImage& image, const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a directory, so "a.b/c" has no extension and is
  // refused.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  wxImageHandler* handler = wxImage::FindHandler(wxString::FromUTF8(AsciiLower(path.substr(dot + 1))), wxBITMAP_TYPE_ANY);
  if (!handler || !image.IsOk()) return false;
  wxMemoryOutputStream encoded;
  {
    wxLogNull quiet;  // the caller reports the failure
    if (!image.SaveFile(encoded, handler->GetType())) return false;
  }
  std::string bytes(encoded.GetLength(), '\0');
  encoded.CopyTo(bytes.data(), bytes.size());
  return WriteFileAtomically(path, bytes);
}

}  // namespace Tarnwell
