#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Tarnwell {

// The hex view shows at most this many leading bytes of a file.
inline constexpr std::size_t kHexViewByteCap = 1048576;

// The leading bytes of a file and whether the file goes on past them.
struct LeadingBytes {
  std::vector<std::uint8_t> bytes;
  bool longerThanCap = false;
};

// The first min(size, cap) bytes of the file at path (UTF-8); nothing when it does not open.
LeadingBytes ReadLeadingBytes(const std::string& path, std::size_t cap);

// How a stretch of the dump is drawn.
enum class HexLook {
  Header,   // the column header line
  Offset,   // a row's offset column
  Present,  // cells, gaps and characters of bytes that exist
  Absent,   // cells and characters past the end of the data
};

// A stretch [from, to) of the dump's text in one look; stretches of equal look next to each
// other are one run. Text outside every run (line feeds, the truncation note) is unstyled.
struct HexLookRun {
  HexLook look;
  std::size_t from = 0;
  std::size_t to = 0;
  bool operator==(const HexLookRun&) const = default;
};

// The dump as plain ASCII text (one character per position) and the looks drawn over it.
struct HexDump {
  std::string text;
  std::vector<HexLookRun> runs;
};

inline constexpr char kHexHeaderLine[] = "Offset    00 01 02 03 04 05 06 07  08 09 0A 0B 0C 0D 0E 0F  ASCII\n";

// Appends one row of count (1..16) bytes at offset: "%08zX  ", sixteen "%02X " cells with a
// blank after the eighth, a blank, sixteen characters (printable ASCII or "."), a line feed.
// Cells and characters past count are blanks in the Absent look.
void AppendHexRow(HexDump& dump, std::size_t offset, const std::uint8_t* data, std::size_t count);

// The header line, one row per 16 bytes and, for a file longer than the cap, the note
// "\n[Showing first 1048576 bytes  -  file truncated]\n".
HexDump FormatHexDump(const LeadingBytes& leading);

}  // namespace Tarnwell
