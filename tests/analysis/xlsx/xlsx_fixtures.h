#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tarnwell::TestKit {

// One entry of a zip archive written byte by byte, so a test can also state sizes that lie.
struct ZipEntry {
  std::string name;
  std::string data;
  bool deflate = true;
  std::optional<uint32_t> declaredSize = std::nullopt;  // the uncompressed size in both headers
};

// The bytes of a zip archive holding entries in order.
std::string ZipBytes(const std::vector<ZipEntry>& entries);
void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries);

// A worksheet part whose sheetData holds rowsXml.
std::string SheetXml(const std::string& rowsXml);

// The entries of a small workbook: its sheets (name, worksheet part) as xl/worksheets/sheetN.xml,
// and a shared-strings part when sharedStringsXml (the si elements) is not empty.
std::vector<ZipEntry> WorkbookEntries(const std::vector<std::pair<std::string, std::string>>& sheets,
                                      const std::string& sharedStringsXml = {});

}  // namespace Tarnwell::TestKit
