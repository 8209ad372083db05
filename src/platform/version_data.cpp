#include "platform/version_data.h"

#include <algorithm>
#include <optional>

#include "platform/ascii_text.h"
#include "platform/byte_order.h"
#include "platform/utf8.h"

namespace Tarnwell {
namespace {

constexpr size_t kBlockHeaderSize = 6;  // wLength, wValueLength, wType
constexpr uint16_t kTextType = 1;       // wType of a block whose value is text
constexpr size_t kFixedFileInfoSize = 52;
constexpr uint32_t kFixedFileInfoSignature = 0xFEEF04BD;

uint32_t Le(std::string_view data, size_t at, size_t size) {
  return static_cast<uint32_t>(ReadUnsigned(reinterpret_cast<const uint8_t*>(data.data()) + at, size, false));
}

// Block offsets are aligned to 32 bits from the start of the version data.
size_t Align4(size_t offset) { return (offset + 3) & ~size_t{3}; }

// UTF-16LE text from begin up to its NUL or end (whichever comes first), as UTF-8; terminated
// tells whether the NUL was found, and next is the offset after it (or end).
std::string ReadUtf16Text(std::string_view data, size_t begin, size_t end, bool& terminated, size_t& next) {
  std::string text;
  terminated = false;
  size_t at = begin;
  while (at + 2 <= end) {
    unsigned unit = Le(data, at, 2);
    at += 2;
    if (unit == 0) {
      terminated = true;
      break;
    }
    if (unit >= 0xD800 && unit < 0xDC00 && at + 2 <= end) {
      const unsigned low = Le(data, at, 2);
      if (low >= 0xDC00 && low < 0xE000) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        at += 2;
      }
    }
    AppendUtf8(text, unit);
  }
  next = terminated ? at : end;
  return text;
}

// One block: header, key, value, children, all inside [offset, end).
struct Block {
  uint16_t valueLength = 0;
  uint16_t type = 0;
  std::string key;
  size_t valueBegin = 0;
  size_t valueEnd = 0;
  size_t childrenBegin = 0;
  size_t end = 0;
};

// The block at offset if it fits within limit, its key terminated inside it.
std::optional<Block> ReadBlock(std::string_view data, size_t offset, size_t limit) {
  if (offset > limit || limit - offset < kBlockHeaderSize) return std::nullopt;
  const size_t length = Le(data, offset, 2);
  if (length < kBlockHeaderSize || length > limit - offset) return std::nullopt;
  Block block;
  block.end = offset + length;
  block.valueLength = static_cast<uint16_t>(Le(data, offset + 2, 2));
  block.type = static_cast<uint16_t>(Le(data, offset + 4, 2));
  bool terminated = false;
  size_t afterKey = 0;
  block.key = ReadUtf16Text(data, offset + kBlockHeaderSize, block.end, terminated, afterKey);
  if (!terminated) return std::nullopt;
  block.valueBegin = std::min(Align4(afterKey), block.end);
  const size_t valueBytes = block.type == kTextType ? size_t{block.valueLength} * 2 : block.valueLength;
  block.valueEnd = std::min(block.valueBegin + valueBytes, block.end);
  block.childrenBegin = std::min(Align4(block.valueEnd), block.end);
  return block;
}

// The children of parent, in order, up to the first that does not fit.
std::vector<Block> ChildrenOf(std::string_view data, const Block& parent) {
  std::vector<Block> children;
  size_t at = parent.childrenBegin;
  while (auto child = ReadBlock(data, at, parent.end)) {
    at = Align4(child->end);
    children.push_back(std::move(*child));
  }
  return children;
}

std::optional<PeFixedFileInfo> FixedFileInfoOf(std::string_view data, const Block& root) {
  if (root.valueEnd - root.valueBegin < kFixedFileInfoSize) return std::nullopt;
  const size_t at = root.valueBegin;
  if (Le(data, at, 4) != kFixedFileInfoSignature) return std::nullopt;
  return PeFixedFileInfo{Le(data, at + 8, 4), Le(data, at + 12, 4), Le(data, at + 16, 4), Le(data, at + 20, 4)};
}

PeStringTable StringTableOf(std::string_view data, const Block& table) {
  PeStringTable result{table.key, {}};
  for (const Block& string : ChildrenOf(data, table)) {
    bool terminated = false;
    size_t next = 0;
    result.strings.push_back(
        {string.key, ReadUtf16Text(data, string.valueBegin, string.end, terminated, next), string.valueLength});
  }
  return result;
}

}  // namespace

PeVersionData ParseVersionData(std::string_view data) {
  PeVersionData result;
  const auto root = ReadBlock(data, 0, data.size());
  if (!root || root->key != "VS_VERSION_INFO") return result;
  result.fixed = FixedFileInfoOf(data, *root);
  for (const Block& child : ChildrenOf(data, *root)) {
    if (!EqualsIgnoringAsciiCase(child.key, "StringFileInfo")) continue;
    for (const Block& table : ChildrenOf(data, child)) result.stringTables.push_back(StringTableOf(data, table));
    break;
  }
  return result;
}

}  // namespace Tarnwell
