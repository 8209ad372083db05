// The PE version-resource reader over files made by windres and ld: what it reads equals what
// wrestool extracts and what the scripts say; files without version data and damaged files
// give none or a read failure, never a read outside the file.
#include "platform/pe_version_info.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/pe_fixtures.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::BuildPeFile;
using TestKit::PeKind;
using TestKit::ReadFile;
using TestKit::ReadLe;
using TestKit::ResourceSectionOffset;
using TestKit::RunShell;
using TestKit::ScopedTempDir;
using TestKit::ShellQuote;
using TestKit::VersionScript;
using TestKit::WriteFile;
using TestKit::WriteLe;

// The raw RT_VERSION resource as wrestool extracts it (of one language, when given).
std::string WrestoolVersionData(const std::string& path, const std::string& language = "") {
  // The extract is written next to the file under test as path plus ".wrestool", so a later call
  // for the same path overwrites it; a non-zero wrestool exit fails the test, but the read result
  // is still returned.
  const std::string out = path + ".wrestool";
  // -t16 selects resource type 16, RT_VERSION, and --raw writes its bytes unparsed; -L narrows the
  // extract to one language id, given in decimal.
  const auto extracted = RunShell("wrestool -x --raw -t16 " + (language.empty() ? "" : "-L " + language + " ") +
                                  ShellQuote(path) + " > " + ShellQuote(out));
  EXPECT_EQ(extracted.exitCode, 0);
  return ReadFile(out);
}

// "language: name=value; ..." for every table, in file order.
std::string TablesText(const PeVersionInfo& info) {
  // Each table becomes one line; the ";" after every value keeps an empty value visible, as
  // "Comments=;".
  std::string text;
  for (const PeStringTable& table : info.blocks.stringTables) {
    text += table.languageKey + ":";
    for (const PeVersionString& string : table.strings) text += " " + string.name + "=" + string.value + ";";
    text += "\n";
  }
  return text;
}

// Three tables whose keys differ only in language or code page, one holding an empty value and one
// holding non-ASCII UTF-8, so lookups by key can be told apart and checked without regard to case.
const std::vector<TestKit::RcStringTable> kThreeTables{
    {"040904b0", {{"CompanyName", "Acme \xC3\x9Cn\xC3\xAF" "code \xE2\x82\xAC \xF0\x9D\x84\x9E"}, {"Comments", ""}}},
    {"040904E4", {{"ProductName", "Second"}, {"FileDescription", "Tool"}}},
    {"000004B0", {{"ProductName", "Neutral"}}}};

TEST(PeVersionInfoTest, ReadsWhatWrestoolExtractsAndWhatTheScriptSays) {
  ScopedTempDir dir;
  const std::string script = VersionScript("10,0,19041,1", "1,65535,0,42", kThreeTables);
  // The same script is linked as a 64-bit and a 32-bit executable and as a DLL, since 32- and
  // 64-bit images lay out their optional headers differently; the kind's number in the name keeps
  // the three files apart.
  for (PeKind kind : {PeKind::Exe64, PeKind::Exe32, PeKind::Dll64}) {
    SCOPED_TRACE(static_cast<int>(kind));
    const std::string path = BuildPeFile(dir.Path(), "tool" + std::to_string(static_cast<int>(kind)), script, kind);
    const PeVersionInfo info = ReadPeVersionInfo(path);
    const std::string extracted = WrestoolVersionData(path);
    ASSERT_FALSE(extracted.empty());
    EXPECT_FALSE(info.readFailed);
    // The reader must return the resource exactly as wrestool extracts it, both its size and every
    // byte.
    EXPECT_EQ(info.dataSize, extracted.size());
    EXPECT_EQ(info.data, extracted);
    ASSERT_TRUE(info.blocks.fixed);
    // Each "a,b,c,d" packs into two words a<<16|b and c<<16|d: 10,0,19041,1 gives 0x000A0000 and
    // 0x4A610001 (19041 is 0x4A61), and 1,65535,0,42 gives 0x0001FFFF and 0x0000002A.
    EXPECT_EQ(*info.blocks.fixed, (PeFixedFileInfo{0x000A0000, 0x4A610001, 0x0001FFFF, 0x0000002A}));
    EXPECT_EQ(TablesText(info),
              "040904b0: CompanyName=Acme \xC3\x9Cn\xC3\xAF" "code \xE2\x82\xAC \xF0\x9D\x84\x9E; Comments=;\n"
              "040904E4: ProductName=Second; FileDescription=Tool;\n"
              "000004B0: ProductName=Neutral;\n");
  }
}

TEST(PeVersionInfoTest, QueriesMatchTheLanguageKeyAndNameWithoutRegardToCase) {
  ScopedTempDir dir;
  const PeVersionInfo info =
      ReadPeVersionInfo(BuildPeFile(dir.Path(), "tool.exe", VersionScript("1,0,0,0", "1,0,0,0", kThreeTables)));
  // value_or turns a missing value into "?" so the compare fails; only the ASCII start of
  // CompanyName is compared.
  EXPECT_EQ(QueryVersionString(info, "040904B0", "CompanyName").value_or("?").substr(0, 5), "Acme ");
  EXPECT_EQ(QueryVersionString(info, "040904e4", "productname"), "Second");
  EXPECT_EQ(QueryVersionString(info, "000004b0", "ProductName"), "Neutral");
  EXPECT_EQ(QueryVersionString(info, "040904B0", "Comments"), "");  // present, empty
  // A name is looked up only in the table of the given key, even though another table holds it.
  EXPECT_EQ(QueryVersionString(info, "040904B0", "ProductName"), std::nullopt);
  // Language and code page must both match: this key mixes parts of two keys that exist but is not
  // itself present.
  EXPECT_EQ(QueryVersionString(info, "000004E4", "ProductName"), std::nullopt);
}

TEST(PeVersionInfoTest, OfSeveralLanguagesTheFirstIsRead) {
  ScopedTempDir dir;
  // Two VERSIONINFO resources with id 1: German (0x407) and US English (0x409); the tree lists 0x407 first.
  const std::string script = VersionScript("2,0,0,0", "2,0,0,0", {{"040704B0", {{"ProductName", "Werkzeug"}}}}, 0x407) +
                             VersionScript("1,0,0,0", "1,0,0,0", {{"040904B0", {{"ProductName", "Tool"}}}}, 0x409);
  const std::string path = BuildPeFile(dir.Path(), "two.exe", script);
  const PeVersionInfo info = ReadPeVersionInfo(path);
  // wrestool takes the language in decimal: 0x407 is 4*256+7 = 1031, so the bytes read must be the
  // German resource's, not the English one's.
  EXPECT_EQ(info.data, WrestoolVersionData(path, "1031"));
  EXPECT_EQ(TablesText(info), "040704B0: ProductName=Werkzeug;\n");
}

TEST(PeVersionInfoTest, FilesThatAreNoPeImageWithVersionDataHaveNone) {
  ScopedTempDir dir;
  // Each path below fails at a different step: text starting with MZ, a two-byte DOS magic, an MZ
  // stub leading to an NE header, a PE with resources but no version resource, a folder, a FIFO
  // and a path that does not exist.
  WriteFile(dir / "script.sh", "#!/bin/sh\necho MZ\n");
  WriteFile(dir / "tiny", "MZ");
  std::string ne(0x80, '\0');
  ne.replace(0, 2, "MZ");
  // e_lfanew at 0x3C points to offset 0x40, where "NE" stands in place of a PE signature.
  ne[0x3C] = 0x40;
  ne.replace(0x40, 2, "NE");
  WriteFile(dir / "old.exe", ne);
  BuildPeFile(dir.Path(), "strings.exe", "STRINGTABLE\nBEGIN\n  1 \"only a string table\"\nEND\n");
  std::filesystem::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);  // never opened for a blocking read
  for (const std::string& path : {std::string("/bin/ls"), dir / "script.sh", dir / "tiny", dir / "old.exe",
                                  dir / "strings.exe", dir / "folder", dir / "pipe", dir / "missing.exe"}) {
    const PeVersionInfo info = ReadPeVersionInfo(path);
    // Having no version data is reported as dataSize 0 with readFailed false, never as a read
    // failure.
    EXPECT_EQ(info.dataSize, 0u) << path;
    EXPECT_FALSE(info.readFailed) << path;
    EXPECT_TRUE(info.data.empty()) << path;
  }
}

enum class Outcome { NoVersionData, ReadFailed, NothingInTheData, NoFixedInfo, Intact };

Outcome OutcomeOf(const PeVersionInfo& info) {
  // The order decides overlapping cases: dataSize 0 wins over readFailed, and a failed read is
  // reported before the parsed blocks are looked at.
  if (info.dataSize == 0) return Outcome::NoVersionData;
  if (info.readFailed) return Outcome::ReadFailed;
  if (!info.blocks.fixed && info.blocks.stringTables.empty()) return Outcome::NothingInTheData;
  if (!info.blocks.fixed) return Outcome::NoFixedInfo;
  return Outcome::Intact;
}

TEST(PeVersionInfoTest, DamagedHeadersTreesAndBlocksAreRefusedWithoutReadingOutsideTheFile) {
  ScopedTempDir dir;
  const std::string script = VersionScript("1,2,3,4", "1,2,3,4", {{"040904B0", {{"ProductName", "Tool"}}}});
  const std::string original = BuildPeFile(dir.Path(), "tool.exe", script);
  // e_lfanew, the file offset of the PE signature, held at 0x3C of the DOS header.
  const uint64_t pe = ReadLe(original, 0x3C, 4);
  const uint64_t rsrc = ResourceSectionOffset(original);
  // windres lays a lone resource out as type, name and language directory, data entry, data.
  ASSERT_GT(rsrc, 0u);
  // At rsrc the type directory's 16-byte header is followed by its one entry: id 16 at 0x10 and,
  // high bit set for a subdirectory, the name directory at 0x18; the name entry at 0x2C leads to
  // the language directory at 0x30, whose entry at 0x44 leads, high bit clear, to the data entry
  // at 0x48. These asserts stop the test if the layout differs, before any damage lands on the
  // wrong bytes.
  ASSERT_EQ(ReadLe(original, rsrc + 0x10, 4), 16u);
  ASSERT_EQ(ReadLe(original, rsrc + 0x14, 4), 0x80000018u);
  ASSERT_EQ(ReadLe(original, rsrc + 0x2C, 4), 0x80000030u);
  ASSERT_EQ(ReadLe(original, rsrc + 0x44, 4), 0x48u);
  // The 16-byte data entry holds the data's RVA at 0x48 and its size at 0x4C, so the version data
  // follows at 0x58.
  const uint64_t data = rsrc + 0x58;
  // wLength, wValueLength and wType take 6 bytes and the UTF-16 key VS_VERSION_INFO with its
  // terminator 32 more, ending at 0x26; padding to 0x28 puts the fixed-info signature there.
  ASSERT_EQ(ReadLe(original, data + 0x28, 4), 0xFEEF04BDu);

  struct Damage {
    const char* what;
    uint64_t offset;
    uint32_t value;
    int bytes;
    Outcome expected;
  };
  // Offsets worth tracing: pe+6 is the section count, pe+20 the optional header size, pe+24 its
  // magic, rsrc+0x26 the name directory's id-entry count. 0x80000000 points the name level back at
  // the root and 0x80000030 points the language entry at its own directory, so a reader following
  // offsets without a guard would loop. "untouched" writes 'M' over the 'M' already at offset 0,
  // leaving the file as built.
  const std::vector<Damage> damages{
      {"untouched", 0, 'M', 1, Outcome::Intact},
      {"e_lfanew past the end", 0x3C, 0x7FFFFFF0, 4, Outcome::NoVersionData},
      {"no PE signature", pe, 0x00005850, 4, Outcome::NoVersionData},
      {"ROM optional header", pe + 24, 0x107, 2, Outcome::NoVersionData},
      {"section table past the end", pe + 6, 0xFFFF, 2, Outcome::NoVersionData},
      {"optional header past the end", pe + 20, 0xFFFF, 2, Outcome::NoVersionData},
      {"no type 16", rsrc + 0x10, 17, 4, Outcome::NoVersionData},
      {"type entry names a data entry", rsrc + 0x14, 0x18, 4, Outcome::NoVersionData},
      {"name level loops to the root", rsrc + 0x2C, 0x80000000, 4, Outcome::NoVersionData},
      {"language level names itself", rsrc + 0x44, 0x80000030, 4, Outcome::NoVersionData},
      {"name directory of 65535 entries", rsrc + 0x26, 0xFFFF, 2, Outcome::NoVersionData},
      {"directory offset past the section", rsrc + 0x14, 0x8FFFFFF0, 4, Outcome::NoVersionData},
      {"data of size 0", rsrc + 0x4C, 0, 4, Outcome::NoVersionData},
      {"data outside every section", rsrc + 0x48, 0xFFFFFF00, 4, Outcome::ReadFailed},
      {"data longer than its section", rsrc + 0x4C, 0x7FFFFFFF, 4, Outcome::ReadFailed},
      {"root block longer than the data", data, 0xFFFF, 2, Outcome::NothingInTheData},
      {"root block shorter than its header", data, 4, 2, Outcome::NothingInTheData},
      {"root not named VS_VERSION_INFO", data + 6, 'W', 2, Outcome::NothingInTheData},
      {"fixed information without its signature", data + 0x28, 0, 4, Outcome::NoFixedInfo},
  };
  for (const Damage& damage : damages) {
    const std::string path = dir / "damaged.exe";
    // Every damage starts from a fresh copy, so damages never add up.
    std::filesystem::copy_file(original, path, std::filesystem::copy_options::overwrite_existing);
    WriteLe(path, damage.offset, damage.value, damage.bytes);
    const PeVersionInfo fromFile = ReadPeVersionInfo(path);
    EXPECT_EQ(OutcomeOf(fromFile), damage.expected) << damage.what;
    const std::string bytes = ReadFile(path);
    // The same bytes read from memory must give the same data and tables as the file for every
    // damage.
    const PeVersionInfo fromMemory = ReadPeVersionInfo(MemoryByteSource(bytes));
    EXPECT_EQ(fromMemory.data, fromFile.data) << damage.what;
    EXPECT_EQ(TablesText(fromMemory), TablesText(fromFile)) << damage.what;
  }

  // Resource data that runs past the end of the file, and a file cut inside its headers.
  for (uint64_t size : {data + 16, rsrc + 0x30, pe + 30, uint64_t{10}}) {
    const std::string path = dir / "cut.exe";
    std::filesystem::copy_file(original, path, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::resize_file(path, size);
    EXPECT_EQ(OutcomeOf(ReadPeVersionInfo(path)), size == data + 16 ? Outcome::ReadFailed : Outcome::NoVersionData)
        << size;
  }
}

}  // namespace
}  // namespace Tarnwell
