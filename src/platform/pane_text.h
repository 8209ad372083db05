#pragma once
#include <string>
#include <string_view>

namespace Tarnwell {

// What a text pane can hold. GTK's text buffer refuses text with a NUL byte (the pane stays
// empty) and ends a line at a lone CR and at U+2029, which would shift every line number after
// it. Text on its way into a pane therefore shows those three as one visible symbol each, so
// character positions stay where they are, and text read back from a pane gets them back.
//
//   NUL -> U+2400 "␀"   CR -> U+240D "␍"   U+2029 -> U+2424 "␤"
//
// The display text of the panes is LF-only (a CR LF line end is dropped before ToPane).
struct PaneText {
  // utf8 with NUL, CR and U+2029 replaced by their symbols.
  static std::string ToPane(std::string_view utf8);

  // paneText with the symbols turned back into NUL, CR and U+2029.
  static std::string FromPane(std::string_view paneText);

  // True when ToPane changes utf8, i.e. it holds NUL, CR or U+2029. Text that needs no
  // substitution is read back as it is, without FromPane.
  static bool NeedsSubstitution(std::string_view utf8);

  // True when utf8 needs a substitution and already holds one of the symbols itself: FromPane
  // could not tell the two apart, so such a pane is shown read-only.
  static bool IsAmbiguous(std::string_view utf8);
};

}  // namespace Tarnwell
