#pragma once
#include <cstddef>

namespace Tarnwell {

// Caps that keep a crafted workbook (a zip bomb, a sparse sheet that names far-apart cells) from
// exhausting memory. Settings: "Xlsx/MaxEntryBytes", "Xlsx/MaxTotalBytes", "Xlsx/MaxGridCells".
struct XlsxLimits {
  static constexpr size_t kDefaultMaxEntryBytes = size_t{64} << 20;   // 64 MiB
  static constexpr size_t kDefaultMaxTotalBytes = size_t{256} << 20;  // 256 MiB
  static constexpr size_t kDefaultMaxGridCells = 10'000'000;

  size_t maxEntryBytes = kDefaultMaxEntryBytes;  // one zip entry, uncompressed
  size_t maxTotalBytes = kDefaultMaxTotalBytes;  // every entry read from one workbook
  // Rows plus cells of all grids of one workbook: the grids are dense, so a sheet that names
  // row 1,000,000 or column XFD costs that many slots.
  size_t maxGridCells = kDefaultMaxGridCells;

  // The limits in the settings store; a missing or non-positive value keeps its default.
  static XlsxLimits FromSettings();
};

}  // namespace Tarnwell
