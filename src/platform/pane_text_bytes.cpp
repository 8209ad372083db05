/*
 * Rebuilds a pane's bytes from the pane text and the bytes the pane was first filled with.
 */
#include "platform/pane_text_bytes.h"

#include "platform/cp1252.h"
#include "platform/pane_text.h"
#include "platform/utf8.h"

namespace Tarnwell {

std::optional<std::string> PaneTextToBytes(std::string_view paneUtf8, std::string_view shownBytes,
                                           unsigned* unencodable) {
  // The check is made on shownBytes, not on the pane text, so a symbol the user typed into a pane
  // that needed no substitution is kept as typed.
  const bool shownAsUtf8 = IsValidUtf8(shownBytes);
  const std::string shownText = shownAsUtf8 ? std::string(shownBytes) : Cp1252ToUtf8(shownBytes);
  std::string text = PaneText::NeedsSubstitution(shownText) ? PaneText::FromPane(paneUtf8) : std::string(paneUtf8);
  if (shownAsUtf8) return text;
  std::optional<std::string> bytes = Utf8ToCp1252(text);
  // 0xFFFD is reported when encoding failed but no offending code point was found.
  if (!bytes && unencodable != nullptr) *unencodable = FirstCodePointOutsideCp1252(text).value_or(0xFFFD);
  return bytes;
}

}  // namespace Tarnwell
