// The ACF reader: the keyed-value text format, flattened keys, and the limits on outside input.
#include "compare/model/acf_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ScopedTempDir;
using TestKit::WriteFile;

// A Steam app manifest as Steam writes it: tabs, CRLF line ends, an escaped Windows path.
const char kManifest[] =
    "\"AppState\"\r\n"
    "{\r\n"
    "\t\"appid\"\t\t\"228980\"\r\n"
    "\t\"name\"\t\t\"Steamworks Common Redistributables\"\r\n"
    "\t\"installdir\"\t\t\"C:\\\\Games\\\\Steamworks Shared\"\r\n"
    "\t\"InstalledDepots\"\r\n"
    "\t{\r\n"
    "\t\t\"228981\"\r\n"
    "\t\t{\r\n"
    "\t\t\t\"manifest\"\t\t\"7613356809904826842\"\r\n"
    "\t\t\t\"size\"\t\t\"18475193\"\r\n"
    "\t\t}\r\n"
    "\t}\r\n"
    "\t\"UserConfig\"\r\n"
    "\t{\r\n"
    "\t}\r\n"
    "}\r\n";

// The manifest's nested blocks become keys joined by "/", and the empty UserConfig block adds no
// entry. The CRLF line ends are skipped like any other white space. The C++ literal "C:\\\\Games"
// is the file text C:\\Games, which the reader unescapes to the single backslash of C:\Games.
TEST(AcfReader, FlattensNestedKeysToPaths) {
  const AcfReadResult read = ParseAcfText(kManifest);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.values, (AcfValues{{"AppState/appid", "228980"},
                                    {"AppState/name", "Steamworks Common Redistributables"},
                                    {"AppState/installdir", "C:\\Games\\Steamworks Shared"},
                                    {"AppState/InstalledDepots/228981/manifest", "7613356809904826842"},
                                    {"AppState/InstalledDepots/228981/size", "18475193"}}));
}

TEST(AcfReader, ReadsWordsCommentsEscapesAndRepeatedKeys) {
  // Unquoted words are tokens just like quoted ones, and "//" runs to the end of its line. The
  // escapes \", \t and \n are decoded, but the unknown \x keeps its backslash. The pair "" ""
  // gives the key "root/" with an empty value, and the repeated key dup keeps its last value, 2.
  // In "block"{"k""v"} the tokens need no space between them.
  const AcfReadResult read = ParseAcfText(
      "// a comment line\n"
      "root { plain word \"quoted\" \"a \\\"b\\\"\\tc\\nd \\x\" \"\" \"\" dup 1 dup 2 // trailing\n"
      "\"block\"{\"k\"\"v\"}}");
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.values, (AcfValues{{"root/plain", "word"},
                                    {"root/quoted", "a \"b\"\tc\nd \\x"},
                                    {"root/", ""},
                                    {"root/dup", "2"},
                                    {"root/block/k", "v"}}));
  // Text with no tokens at all, whether empty or only a comment, still reads successfully.
  EXPECT_TRUE(ParseAcfText("").ok);
  EXPECT_TRUE(ParseAcfText("  // only a comment").ok);
}

TEST(AcfReader, RefusesMalformedTextWithItsLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c : std::vector<Case>{
           {"\"a\" \"b\"\n\"c\" \"unclosed", "AcfReader: line 2: the quoted text is not closed"},
           {"\"a\"\n{\n\"b\" \"c\"\n", "AcfReader: line 4: a block is not closed"},
           {"\"a\" \"b\"\n}", "AcfReader: line 2: '}' closes no block"},
           {"{ \"a\" \"b\" }", "AcfReader: line 1: a block has no key"},
           {"\"a\" { \"b\" }", "AcfReader: line 1: the key \"b\" has no value"},
           {"\"a\" \"b\" \"c\"", "AcfReader: line 1: the key \"c\" has no value"},
       }) {
    const AcfReadResult read = ParseAcfText(c.text);
    EXPECT_FALSE(read.ok) << c.text;
    // On failure the result carries no values, not even those parsed before the error.
    EXPECT_TRUE(read.values.empty()) << c.text;
    EXPECT_EQ(read.error, c.error) << c.text;
  }
}

// Wraps one leaf pair in depth blocks all keyed k: Nested(2) gives "k {k { leaf v }}".
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "k {";
  text += " leaf v ";
  for (int i = 0; i < depth; ++i) text += "}";
  return text;
}

TEST(AcfReader, NestingIsLimitedTo64Blocks) {
  // Exactly kMaxAcfDepth levels are accepted; one level more is refused.
  const AcfReadResult deepest = ParseAcfText(Nested(kMaxAcfDepth));
  ASSERT_TRUE(deepest.ok) << deepest.error;
  ASSERT_EQ(deepest.values.size(), 1u);
  EXPECT_EQ(deepest.values.begin()->first.size(), 2u * kMaxAcfDepth + 4);  // "k/" 64 times, then "leaf"
  const AcfReadResult tooDeep = ParseAcfText(Nested(kMaxAcfDepth + 1));
  EXPECT_FALSE(tooDeep.ok);
  EXPECT_EQ(tooDeep.error, "AcfReader: line 1: blocks are nested deeper than 64 levels");
}

TEST(AcfReader, DeepLongKeysCannotMultiplyIntoTooMuchMemory) {
  // 64 levels of 200 KB keys, then many short leaves: each leaf's path would copy 12.8 MB.
  const std::string longKey(200'000, 'k');
  std::string text;
  // The text is about 64 × 200,002 bytes plus the short leaves, roughly 12.8 MB.
  for (int i = 0; i < kMaxAcfDepth; ++i) text += longKey + " {";
  for (int i = 0; i < 1000; ++i) text += " a" + std::to_string(i) + " v";
  for (int i = 0; i < kMaxAcfDepth; ++i) text += "}";
  // The input stays under the file-size limit, so the refusal can only come from the limit on the
  // keys and values built. A thousand leaves with 12.8 MB paths would need about 12.8 GB.
  ASSERT_LT(text.size(), kMaxAcfFileBytes);
  const AcfReadResult read = ParseAcfText(text);
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.error, "AcfReader: the keys and values take more than 64 MiB");
}

// The reader is called on a real manifest first. The big file is the 'v' run of exactly
// kMaxAcfFileBytes bytes plus the key and quotes, which puts it six bytes over the limit. A
// missing path and a directory both give the same cannot-be-read error.
TEST(AcfReader, ReadsFilesUpTo16MiB) {
  ScopedTempDir dir;
  const std::string manifest = dir / "appmanifest_228980.acf";
  WriteFile(manifest, kManifest);
  const AcfReadResult read = ReadAcfFile(manifest);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.values.at("AppState/appid"), "228980");

  const std::string big = dir / "big.acf";
  WriteFile(big, "\"k\" \"" + std::string(kMaxAcfFileBytes, 'v') + "\"");
  EXPECT_EQ(ReadAcfFile(big).error, "AcfReader: the file is larger than 16 MiB");
  EXPECT_EQ(ReadAcfFile(dir / "missing.acf").error, "AcfReader: the file cannot be read");
  EXPECT_EQ(ReadAcfFile(dir.Path()).error, "AcfReader: the file cannot be read");
}

}  // namespace
}  // namespace Tarnwell
