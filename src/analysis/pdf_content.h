#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "analysis/pdf_code_tables.h"

namespace Tarnwell::Pdf {

// The bytes of the literal "(…)" or hex "<…>" string at content[position], which is moved past
// it. Literal strings nest parentheses and decode backslash escapes (\n, \r, \t, \( \) \\, one
// to three octal digits; any other escaped byte stands for itself). Hex strings skip blanks and
// line ends, read pairs of digits (a missing last digit counts as '0') and stop a pair's value
// at its first byte that is no hex digit. A string cut short by the end of content ends there.
std::string ParsePdfString(std::string_view content, size_t& position);

// The text that one decoded content stream shows: strings shown by Tj, TJ, ' and " inside
// BT … ET, mapped through overrideTable when given, else through the table of the font
// chosen by Tf (a font missing from fonts chooses none), else through the printable table.
// ET, and inside a text object Td, TD, T* and Tm, end a line; ' and " end the line after their
// string; each TJ array is followed by one blank.
std::string ExtractContentText(std::string_view content, const FontTables& fonts, const CodeTable* overrideTable);

}  // namespace Tarnwell::Pdf
