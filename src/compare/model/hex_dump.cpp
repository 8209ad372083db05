/*
 * Reads at most a cap of a file's leading bytes and lays them out as a hex dump: a header line,
 * then one text row per 16 bytes. Each row pairs an offset with hex cells and printable
 * characters. While the text is built, Append records which look covers each stretch, merging
 * neighbours of equal look into one run. The line feeds and the truncation note are added without
 * a run, so they stay unstyled.
 */
#include "compare/model/hex_dump.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <filesystem>

namespace Tarnwell {
namespace {

void Append(HexDump& dump, const char* text, std::size_t length, HexLook look) {
  const std::size_t from = dump.text.size();
  dump.text.append(text, length);
  const std::size_t to = dump.text.size();
  // The new stretch extends the last run only when the look matches and the two touch. A line feed
  // added directly to the text breaks that contact.
  if (!dump.runs.empty() && dump.runs.back().look == look && dump.runs.back().to == from)
    dump.runs.back().to = to;
  else
    dump.runs.push_back({look, from, to});
}

void Append(HexDump& dump, const std::string& text, HexLook look) { Append(dump, text.data(), text.size(), look); }

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

LeadingBytes ReadLeadingBytes(const std::string& path, std::size_t cap) {
  LeadingBytes leading;
  std::ifstream file(std::filesystem::u8path(path), std::ios::binary);
  if (!file) return leading;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(std::filesystem::u8path(path), error);
  // If the size cannot be read, up to cap bytes are attempted and the real count comes from
  // gcount.
  const std::size_t wanted = error ? cap : static_cast<std::size_t>(std::min<std::uintmax_t>(size, cap));
  leading.bytes.resize(wanted);
  file.read(reinterpret_cast<char*>(leading.bytes.data()), static_cast<std::streamsize>(wanted));
  // Shrinks to what was actually read, which handles a file that is shorter than expected or fails
  // partway.
  leading.bytes.resize(static_cast<std::size_t>(file.gcount()));
  // A file whose size cannot be read is longer than the cap when a byte follows what was read.
  leading.longerThanCap = error ? (leading.bytes.size() == cap && file.peek() != std::char_traits<char>::eof())
                                : size > cap;
  return leading;
}

void AppendHexRow(HexDump& dump, std::size_t offset, const std::uint8_t* data, std::size_t count) {
  char offsetText[32];
  // Each row is 77 characters: 10 for the offset and two blanks, 48 for the cells, 1 for the gap
  // after the eighth cell, 1 blank, 16 characters and a line feed.
  const int offsetLength = std::snprintf(offsetText, sizeof offsetText, "%08zX  ", offset);
  Append(dump, offsetText, static_cast<std::size_t>(offsetLength), HexLook::Offset);
  for (std::size_t i = 0; i < 16; ++i) {
    if (i == 8) Append(dump, " ", 1, HexLook::Present);
    if (i < count) {
      // The high nibble comes first, then the low one, so byte 0x4F becomes "4F ".
      const char cell[3] = {kHexDigits[data[i] >> 4], kHexDigits[data[i] & 0xF], ' '};
      Append(dump, cell, 3, HexLook::Present);
    } else {
      Append(dump, "   ", 3, HexLook::Absent);
    }
  }
  Append(dump, " ", 1, HexLook::Present);
  for (std::size_t i = 0; i < 16; ++i) {
    if (i < count) {
      // Only bytes 32 to 126 show as themselves; all others show as ".".
      const char shown = data[i] >= 32 && data[i] <= 126 ? static_cast<char>(data[i]) : '.';
      Append(dump, &shown, 1, HexLook::Present);
    } else {
      Append(dump, " ", 1, HexLook::Absent);
    }
  }
  dump.text += '\n';
}

HexDump FormatHexDump(const LeadingBytes& leading) {
  HexDump dump;
  const std::size_t size = leading.bytes.size();
  // Reserves room for the header, 77 characters per row plus one spare row, and some slack for the
  // note.
  dump.text.reserve(sizeof kHexHeaderLine + (size / 16 + 1) * 77 + 64);
  Append(dump, kHexHeaderLine, HexLook::Header);
  for (std::size_t offset = 0; offset < size; offset += 16)
    AppendHexRow(dump, offset, leading.bytes.data() + offset, std::min<std::size_t>(16, size - offset));
  if (leading.longerThanCap) {
    char note[80];
    const int length = std::snprintf(note, sizeof note, "\n[Showing first %zu bytes  -  file truncated]\n", kHexViewByteCap);
    dump.text.append(note, static_cast<std::size_t>(length));
  }
  return dump;
}

}  // namespace Tarnwell
