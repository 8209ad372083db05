#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Tarnwell {

// The bytes of text read back from a pane (as UTF-8) that was filled with shownBytes through
// ToWxPaneText: PaneText's symbols turned back where shownBytes needed them, and, when
// shownBytes was not UTF-8 and so was shown as Windows-1252, encoded as Windows-1252 again, so
// an unchanged pane gives shownBytes back byte for byte. Nothing when the text then holds a
// character typed in that the code page cannot hold; its code point goes to *unencodable
// (when given).
std::optional<std::string> PaneTextToBytes(std::string_view paneUtf8, std::string_view shownBytes,
                                           unsigned* unencodable = nullptr);

}  // namespace Tarnwell
