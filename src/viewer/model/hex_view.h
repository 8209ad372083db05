#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/model/moved_blocks.h"
#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

// The viewer's Hex mode: a dump of the first 64 KiB of every source, with the bytes that
// differ between sources marked.

inline constexpr size_t kHexViewLimit = 65536;
inline constexpr const char* kHexNotAvailableText = "(File not available)";
inline constexpr const char* kHexCannotOpenText = "(Cannot open file for hex view)";
inline constexpr RgbColour kHexDifferenceBackground{255, 200, 200};

// Reads at most limit bytes from the start of the file at path into head and its whole size
// into size; false when it cannot be opened or read.
bool ReadFileHead(const std::string& path, size_t limit, std::string& head, uint64_t& size);

// The dump of a file of totalSize bytes whose first bytes are head (only the first
// kHexViewLimit are dumped): one row per 16 bytes as `hexdump -C` writes them ("%08x", two
// blanks, "xx " per byte or three blanks where the row has none, one more blank after the
// eighth column, " |", the bytes 0x20..0x7E as themselves and others as '.', "|"), then the
// truncation line when totalSize exceeds the limit, then "Total bytes: <n> (0x<hex>)".
std::string FormatHexDump(std::string_view head, uint64_t totalSize);

// The dump of the file at path, or kHexCannotOpenText.
std::string BuildHexView(const std::string& path);

// What to mark in the dump of source `pane` (FormatHexDump of heads[pane]), as character
// ranges in ascending order: the two hex digits and the text-column character of every byte
// of that source that another source lacks or holds with another value (adjacent text-column
// characters make one range). heads holds every source's first bytes, at most kHexViewLimit
// of them, empty for a source without a file. Nothing with fewer than two sources, and
// nothing for bytes the pane's source lacks.
std::vector<TextRange> HexDifferenceRanges(const std::vector<std::string>& heads, size_t pane);

// The rows of the dumps (0-based, 16 bytes each) in which some source's byte differs from
// another's or only some sources have bytes, in ascending order: the Hex view's difference
// stops. Nothing with fewer than two sources.
std::vector<int32_t> HexDifferenceRows(const std::vector<std::string>& heads);

// Where dump row `row` starts in a dump's text (every row before the last is full).
int32_t HexRowStart(int32_t row);

}  // namespace Tarnwell
