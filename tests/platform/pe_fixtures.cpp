/*
 * Test helpers that build small Windows PE files carrying a version resource, then read or patch
 * their bytes. VersionScript writes the resource script text. BuildPeFile compiles that script
 * with MinGW windres and links it with ld into an executable or a DLL.
 * BuildPeFileCutInItsVersionData truncates such a file inside its version data.
 * ResourceSectionOffset takes the .rsrc file offset from objdump, so ReadLe and WriteLe can
 * address little-endian integers inside the section.
 */
#include "platform/pe_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/test_support.h"

namespace Tarnwell::TestKit {

std::string VersionScript(const std::string& fileVersion, const std::string& productVersion,
                          const std::vector<RcStringTable>& tables, unsigned languageId) {
  std::ostringstream rc;
  // languageId holds the primary language in its low 10 bits and the sublanguage above them, so
  // 0x409 gives LANGUAGE 9, 1. Zero writes no LANGUAGE line at all.
  if (languageId != 0) rc << "LANGUAGE " << (languageId & 0x3FF) << ", " << (languageId >> 10) << "\n";
  rc << "1 VERSIONINFO\nFILEVERSION " << fileVersion << "\nPRODUCTVERSION " << productVersion
     << "\nFILEFLAGSMASK 0x3f\nFILEOS 0x40004\nFILETYPE 0x1\nBEGIN\n  BLOCK \"StringFileInfo\"\n  BEGIN\n";
  // Each table becomes one block under StringFileInfo, keyed by its languageKey, with values in
  // the order table.values gives them.
  for (const RcStringTable& table : tables) {
    rc << "    BLOCK \"" << table.languageKey << "\"\n    BEGIN\n";
    for (const auto& [name, value] : table.values) rc << "      VALUE \"" << name << "\", \"" << value << "\"\n";
    rc << "    END\n";
  }
  // The Translation entry is fixed and does not follow languageId or the tables' keys.
  rc << "  END\n  BLOCK \"VarFileInfo\"\n  BEGIN\n    VALUE \"Translation\", 0x409, 1200\n  END\nEND\n";
  return rc.str();
}

std::string BuildPeFile(const std::string& dir, const std::string& name, const std::string& script, PeKind kind) {
  const std::string rc = dir + "/" + name + ".rc";
  const std::string object = dir + "/" + name + ".o";
  const std::string path = dir + "/" + name;
  WriteFile(rc, script);
  // Exe32 uses the i686 tools; the other kinds use the x86_64 ones.
  const std::string tools = kind == PeKind::Exe32 ? "i686-w64-mingw32-" : "x86_64-w64-mingw32-";
  // windres runs the host's C preprocessor (the MinGW compiler is not needed).
  const CommandOutput compiled = RunShell(tools + "windres --preprocessor=cpp -c 65001 -O coff " + ShellQuote(rc) +
                                          " -o " + ShellQuote(object) + " 2>&1");
  // These are EXPECT and not ASSERT because a function returning a value cannot use ASSERT. The
  // path is returned even after a failed step.
  EXPECT_EQ(compiled.exitCode, 0) << compiled.out;
  // Only Dll64 is linked with --dll. --entry=0 sets the entry point, so no start code is needed.
  const CommandOutput linked = RunShell(tools + "ld " + (kind == PeKind::Dll64 ? "--dll " : "") + "--entry=0 -o " +
                                        ShellQuote(path) + " " + ShellQuote(object) + " 2>&1");
  EXPECT_EQ(linked.exitCode, 0) << linked.out;
  return path;
}

std::string BuildPeFileCutInItsVersionData(const std::string& dir, const std::string& name, const std::string& script) {
  const std::string path = BuildPeFile(dir, name, script);
  // windres lays a lone resource out as three directories of one entry each (0x48 bytes), the
  // data entry (16 bytes), then the data.
  const uint64_t data = ResourceSectionOffset(path) + 0x58;
  // data - 0x10 is the data entry, and its second 4-byte field is the size. The size must exceed
  // 16, or the cut below would not fall inside the version data.
  EXPECT_GT(ReadLe(path, data - 0x10 + 4, 4), 16u) << "the data entry is not where windres puts it";
  // Keeps only the first 16 bytes of the version data.
  std::filesystem::resize_file(path, data + 16);
  return path;
}

uint64_t ResourceSectionOffset(const std::string& path) {
  // "  2 .rsrc  00000218  0000000140003000  0000000140003000  00000800  2**2"
  const CommandOutput sections = RunShell("x86_64-w64-mingw32-objdump -h " + ShellQuote(path));
  for (const std::string& line : Lines(sections.out)) {
    std::istringstream words(line);
    std::string index, name, size, vma, lma, fileOffset;
    // The line whose second word is .rsrc gives the file offset in its sixth column, read as hex.
    // Header lines fail either the reads or the name check.
    if (words >> index >> name >> size >> vma >> lma >> fileOffset && name == ".rsrc")
      return std::stoull(fileOffset, nullptr, 16);
  }
  // Returns 0 when objdump lists no .rsrc section.
  return 0;
}

uint32_t ReadLe(const std::string& path, uint64_t offset, int bytes) {
  const std::string content = ReadFile(path);
  uint32_t value = 0;
  // Bytes are read from the highest offset down, so the first byte ends up lowest: bytes 0x34 0x12
  // give 0x1234. at() throws past the end of the file.
  for (int i = bytes - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(content.at(offset + static_cast<uint64_t>(i)));
  return value;
}

void WriteLe(const std::string& path, uint64_t offset, uint32_t value, int bytes) {
  // The file is opened for both input and output so it is not truncated and the other bytes stay.
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(static_cast<std::streamoff>(offset));
  // The lowest byte is written first, the reverse of the order ReadLe reads in.
  for (int i = 0; i < bytes; ++i) file.put(static_cast<char>((value >> (8 * i)) & 0xFF));
  ASSERT_TRUE(file.good()) << path;
}

}  // namespace Tarnwell::TestKit
