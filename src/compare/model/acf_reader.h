#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace Tarnwell {

// Reads ACF files (Steam's app manifests and other files in the keyed-value text format):
//
//   "AppState"
//   {
//       "appid"   "228980"
//       "InstalledDepots" { "228981" { "manifest" "7613356809904826842" } }
//   }
//
// A key is followed by a value or by a block of further pairs in braces. Keys and values are
// quoted texts (with the escapes \n, \t, \\ and \"; any other backslash stays as it is) or
// words without blanks, quotes or braces; "//" starts a comment to the end of the line. Nested
// keys are flattened to one path, the outer keys first, joined by '/': the example gives
// "AppState/appid" and "AppState/InstalledDepots/228981/manifest". A block holds no value of its
// own, so an empty block adds nothing. When a path occurs twice the later value wins.

inline constexpr size_t kMaxAcfFileBytes = size_t{16} << 20;  // larger files are refused
inline constexpr int kMaxAcfDepth = 64;                       // blocks nested deeper are refused
// The keys' paths and values together; a file whose deep keys would flatten to more is refused.
inline constexpr size_t kMaxAcfFlattenedBytes = size_t{64} << 20;

// Flattened path -> value, paths in byte order.
using AcfValues = std::map<std::string, std::string>;

struct AcfReadResult {
  bool ok = false;
  AcfValues values;   // empty unless ok
  std::string error;  // "AcfReader: line 3: ..." unless ok
};

// The pairs of text. Fails on an unclosed quote or block, a '}' without its '{', a key without
// a value, nesting deeper than kMaxAcfDepth and output beyond kMaxAcfFlattenedBytes.
AcfReadResult ParseAcfText(std::string_view text);

// ParseAcfText of the file at path; fails when it cannot be read or holds more than
// kMaxAcfFileBytes.
AcfReadResult ReadAcfFile(const std::string& path);

}  // namespace Tarnwell
