/*
 * Writes zip archives byte by byte in memory, so tests control every header field, including sizes
 * that lie. For each entry, ZipBytes appends a local header, the name and the stored data to the
 * archive, and appends a matching central directory record to a second buffer. It then joins the
 * two and closes with the end-of-central-directory record. WorkbookEntries builds the minimal
 * parts of a workbook (worksheets, workbook.xml, its relationships and optional shared strings)
 * for ZipBytes or WriteZip.
 */
#include "analysis/xlsx/xlsx_fixtures.h"

#include <zlib.h>

#include <stdexcept>

#include "support/test_support.h"

namespace Tarnwell::TestKit {
namespace {

// Little-endian, low byte first, as zip headers store integers.
void Put16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

std::string RawDeflate(const std::string& data) {
  z_stream stream{};
  // Negative window bits give a raw deflate stream without a zlib header or trailer, which is what
  // zip method 8 stores.
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  // deflateBound sizes the buffer for the worst case, so a single Z_FINISH call must finish the
  // stream, and anything else throws.
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

}  // namespace

std::string ZipBytes(const std::vector<ZipEntry>& entries) {
  std::string archive, directory;
  for (const ZipEntry& entry : entries) {
    const std::string stored = entry.deflate ? RawDeflate(entry.data) : entry.data;
    // The checksum covers the uncompressed data, as zip requires, whatever method stores it.
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()), static_cast<uInt>(entry.data.size())));
    // declaredSize replaces only the uncompressed size. The compressed size written is always the
    // true length of stored.
    const uint32_t size = entry.declaredSize.value_or(static_cast<uint32_t>(entry.data.size()));
    // Writes the fields the local header and the central record share, in the same order. The
    // central record puts "version made by" before them, and the local header has nothing in
    // between.
    auto common = [&](std::string& out) {
      Put16(out, 20);                       // version needed
      Put16(out, 0);                        // flags
      Put16(out, entry.deflate ? 8 : 0);    // method
      Put32(out, 0);                        // time and date
      Put32(out, crc);
      Put32(out, static_cast<uint32_t>(stored.size()));
      Put32(out, size);
      Put16(out, static_cast<uint32_t>(entry.name.size()));
      Put16(out, 0);                        // extra field length
    };
    // The central record points back to this local header by its offset in the archive.
    const uint32_t offset = static_cast<uint32_t>(archive.size());
    // The standard zip signatures follow for the local header, the central directory record and
    // the end record.
    Put32(archive, 0x04034b50);
    common(archive);
    archive += entry.name + stored;

    Put32(directory, 0x02014b50);
    Put16(directory, 20);  // version made by
    common(directory);
    Put16(directory, 0);   // comment length
    Put16(directory, 0);   // disk
    Put16(directory, 0);   // internal attributes
    Put32(directory, 0);   // external attributes
    Put32(directory, offset);
    directory += entry.name;
  }
  // The end record: disk numbers 0, the entry count for this disk and in total, the directory's
  // size and offset, and an empty comment.
  const uint32_t directoryOffset = static_cast<uint32_t>(archive.size());
  archive += directory;
  Put32(archive, 0x06054b50);
  Put16(archive, 0);
  Put16(archive, 0);
  Put16(archive, static_cast<uint32_t>(entries.size()));
  Put16(archive, static_cast<uint32_t>(entries.size()));
  Put32(archive, static_cast<uint32_t>(directory.size()));
  Put32(archive, directoryOffset);
  Put16(archive, 0);
  return archive;
}

void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) { WriteFile(path, ZipBytes(entries)); }

std::string SheetXml(const std::string& rowsXml) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
         rowsXml + "</sheetData></worksheet>";
}

std::vector<ZipEntry> WorkbookEntries(const std::vector<std::pair<std::string, std::string>>& sheets,
                                      const std::string& sharedStringsXml) {
  std::string sheetList, relationships;
  std::vector<ZipEntry> entries;
  for (size_t i = 0; i < sheets.size(); ++i) {
    // Sheet i gets sheetId and relationship id i + 1 and the part worksheets/sheet<i+1>.xml,
    // relative to xl/.
    const std::string n = std::to_string(i + 1);
    sheetList += "<sheet name=\"" + sheets[i].first + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    relationships += "<Relationship Id=\"rId" + n +
                     "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\""
                     " Target=\"worksheets/sheet" + n + ".xml\"/>";
    // Worksheet entries come first, so with no sheets workbook.xml is entry 0 and its
    // relationships entry 1.
    entries.push_back({"xl/worksheets/sheet" + n + ".xml", sheets[i].second});
  }
  entries.push_back({"xl/workbook.xml",
                     "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                     "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>" +
                         sheetList + "</sheets></workbook>"});
  entries.push_back({"xl/_rels/workbook.xml.rels",
                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
                         relationships + "</Relationships>"});
  // Without shared strings no part is written, which differs from writing an empty sst.
  if (!sharedStringsXml.empty())
    entries.push_back({"xl/sharedStrings.xml",
                       "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + sharedStringsXml +
                           "</sst>"});
  return entries;
}

}  // namespace Tarnwell::TestKit
