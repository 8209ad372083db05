/*
 * Checks FormatValue, which turns a registry value's type and raw bytes into display text, across
 * each value type and over short, long and malformed data.
 */
#include "tools/model/registry_value_format.h"

#include <gtest/gtest.h>

#include "platform/registry_backend.h"

namespace Tarnwell {
namespace {

using namespace std::string_literals;

TEST(RegistryValueFormatTest, EveryTypeHasItsText) {
  const std::string sixteen = "\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f"s;
  const std::string sixteenPairs = "00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f ";
  // Strings lose only their trailing NULs. Binary shows up to 16 bytes as lower-case hex pairs,
  // each followed by a space, then ... for anything more. DWORD and QWORD read little-endian and
  // give empty text when the data is too short, and DWORD ignores extra bytes. Multi-strings are
  // joined with " | " and stop at the first empty string. Every other type shows its number and
  // byte count.
  const struct {
    uint32_t type;
    std::string data;
    std::string text;
  } cases[] = {
      {kRegSz, "abc\0"s, "abc"},
      {kRegSz, "abc\0\0\0"s, "abc"},
      {kRegSz, "a\0b\0"s, "a\0b"s},  // only trailing NULs go
      {kRegSz, "\0"s, ""},
      {kRegExpandSz, "%TEMP%\\x\0"s, "%TEMP%\\x"},  // unexpanded
      {kRegBinary, "\x01\xab\xff", "01 ab ff "},
      {kRegBinary, sixteen, sixteenPairs},
      {kRegBinary, sixteen + "\x10", sixteenPairs + "..."},
      {kRegBinary, "", ""},
      {kRegDword, "\xff\0\0\0"s, "255 (0xff)"},
      {kRegDword, "\x78\x56\x34\x12\x99"s, "305419896 (0x12345678)"},
      {kRegDword, "\xff\xff\xff\xff", "4294967295 (0xffffffff)"},
      {kRegDword, "\0\0\0\0"s, "0 (0x0)"},
      {kRegDword, "\xff\x01", ""},
      {kRegMultiSz, "a\0b\0\0"s, "a | b"},
      {kRegMultiSz, "a\0b"s, "a | b"},
      {kRegMultiSz, "a\0\0b\0"s, "a"},
      {kRegMultiSz, "\0a\0\0"s, ""},
      {kRegQword, "\x01\0\0\0\0\0\0\0"s, "1"},
      {kRegQword, "\xff\xff\xff\xff\xff\xff\xff\xff", "18446744073709551615"},
      {kRegQword, "\0\0\0\0\0\0\x01"s, ""},
      {kRegDwordBigEndian, "\0\0\0\x01"s, "(type=5, 4 bytes)"},
      {kRegNone, "", "(type=0, 0 bytes)"},
      {kRegLink, "ab", "(type=6, 2 bytes)"},
      {12, "abc", "(type=12, 3 bytes)"},
      {4294967295u, "", "(type=4294967295, 0 bytes)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatValue(c.type, c.data), c.text) << "type " << c.type << ", " << c.data.size() << " bytes";
  }
}

}  // namespace
}  // namespace Tarnwell
