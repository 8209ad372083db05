#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Tarnwell::Pdf {

// The output byte for each input code of a simple (one-byte) font; 0 drops the code.
using CodeTable = std::array<unsigned char, 256>;

// A page's fonts by resource name (without its leading '/'), compared byte for byte.
using FontTables = std::map<std::string, CodeTable, std::less<>>;

// Codes 0x20 to 0x7E as themselves, every other code dropped. Built before first use, never
// changed, shared by every call.
const CodeTable& PrintableTable();

// Windows-1252 folded to plain ASCII: printable ASCII as itself, accented letters as their
// base letter, typographic quotes, dashes and bullets as their plain forms, no-break space as
// a blank; codes without a plain form are dropped.
CodeTable BuildWinAnsiFoldTable();

// bytes through table: each byte's entry when it is not 0; else a line feed for a line feed or
// carriage return; else nothing.
std::string MapBytes(std::string_view bytes, const CodeTable& table);

}  // namespace Tarnwell::Pdf
