/*
 * Turns a registry value's type and raw bytes into the short display text a snapshot keeps for it.
 * FormatValue picks a helper by type, and the helpers read the bytes as little-endian numbers, hex
 * pairs or NUL-separated strings.
 */
#include "tools/model/registry_value_format.h"

#include <algorithm>
#include <cstdio>

#include "platform/byte_order.h"
#include "platform/hex.h"
#include "platform/registry_backend.h"

namespace Tarnwell {
namespace {

constexpr size_t kShownBinaryBytes = 16;

// The first byteCount bytes of data as an unsigned little-endian number.
uint64_t LittleEndian(std::string_view data, size_t byteCount) {
  // Callers make sure data holds byteCount bytes first: FormatDword and the REG_QWORD case return
  // "" for shorter data.
  return ReadUnsigned(reinterpret_cast<const uint8_t*>(data.data()), byteCount, false);
}

std::string FormatBinary(std::string_view data) {
  std::string text;
  const size_t shown = std::min(data.size(), kShownBinaryBytes);
  for (size_t i = 0; i < shown; ++i) {
    // One byte at a time so each pair gets its own blank: three bytes 0x0a, 0xff, 0x00 give "0a ff
    // 00 ", trailing blank included.
    text += HexEncode(reinterpret_cast<const uint8_t*>(data.data() + i), 1);
    text += ' ';
  }
  if (data.size() > kShownBinaryBytes) text += "...";
  return text;
}

std::string FormatDword(std::string_view data) {
  if (data.size() < 4) return "";
  const uint64_t value = LittleEndian(data, 4);
  char hex[16];
  std::snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(value));
  return std::to_string(value) + " (0x" + hex + ")";
}

std::string FormatMultiString(std::string_view data) {
  std::string text;
  size_t start = 0;
  while (start < data.size()) {
    size_t end = data.find('\0', start);
    if (end == std::string_view::npos) end = data.size();
    // An early empty string ends the list, so "a", NUL, NUL, "b", NUL gives just "a"; a list
    // lacking its final NUL still ends at the data's end.
    if (end == start) break;  // the empty string that ends the list
    if (!text.empty()) text += " | ";
    text.append(data.substr(start, end - start));
    start = end + 1;
  }
  return text;
}

}  // namespace

std::string FormatValue(uint32_t type, std::string_view data) {
  switch (type) {
    case kRegSz:
    case kRegExpandSz: {
      // Strips every trailing NUL: "abc" followed by two NULs gives "abc", and data of NULs alone
      // gives "".
      const size_t end = data.find_last_not_of('\0');
      return std::string(data.substr(0, end == std::string_view::npos ? 0 : end + 1));
    }
    case kRegBinary: return FormatBinary(data);
    case kRegDword: return FormatDword(data);
    case kRegMultiSz: return FormatMultiString(data);
    case kRegQword: return data.size() < 8 ? "" : std::to_string(LittleEndian(data, 8));
    default: return "(type=" + std::to_string(type) + ", " + std::to_string(data.size()) + " bytes)";
  }
}

}  // namespace Tarnwell
