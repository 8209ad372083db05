#pragma once
#include <string_view>

#include "analysis/pdf_code_tables.h"

namespace Tarnwell::Pdf {

// The output byte of a glyph name: the first match in the glyph-name table (the names of the
// printable ASCII characters, common punctuation and symbols, accented Latin letters folded to
// their base letter, ligatures as 'f'; ellipsis and degree give 0); else, for a one-character
// name, that character; else 0.
unsigned char GlyphNameByte(std::string_view name);

// Edits table by the /Differences array in text, which starts at text's first '[' (nothing
// happens without one): a number sets the current code, each glyph name then sets the current
// code's entry to GlyphNameByte and moves to the next code. Codes outside 0 to 255, also
// numbers too large to read, change nothing.
void ApplyDifferences(std::string_view text, CodeTable& table);

}  // namespace Tarnwell::Pdf
