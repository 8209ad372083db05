#pragma once
#include <string_view>

#include "analysis/pdf_code_tables.h"
#include "analysis/pdf_objects.h"

namespace Tarnwell::Pdf {

// The code tables of the fonts named in the /Font dictionary of a resources text. Fonts given
// by reference are read from the file; inline font dictionaries, an indirect /Font value and
// references out of range give no entry.
FontTables BuildFontTables(std::string_view resources, std::string_view file, const ObjectIndex& index);

// The code table of one font from its /Encoding: the WinAnsi fold table for none,
// /WinAnsiEncoding, /MacRomanEncoding or an unknown name; the printable table for
// /StandardEncoding; for an encoding dictionary (inline or by reference) its base table
// (WinAnsi fold for a /BaseEncoding of /WinAnsiEncoding or /MacRomanEncoding, else printable)
// edited by its /Differences.
CodeTable BuildEncodingTable(std::string_view font, std::string_view file, const ObjectIndex& index);

}  // namespace Tarnwell::Pdf
