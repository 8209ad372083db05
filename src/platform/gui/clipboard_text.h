#pragma once
#include <string>

namespace Tarnwell {

// The system clipboard's text now, as UTF-8; empty when the clipboard cannot be opened or
// holds no text.
std::string ReadClipboardText();

}  // namespace Tarnwell
