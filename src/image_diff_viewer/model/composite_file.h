#pragma once
#include <wx/image.h>

#include <string>

namespace Tarnwell {

// Writes image to path in the format its extension names (".png", ".jpg", … as wx's
// handlers know them), replacing any file there atomically. False, with nothing written,
// when no handler knows the extension or the encoding or the write fails.
bool SaveCompositeImage(const wxImage& image, const std::string& path);

}  // namespace Tarnwell
