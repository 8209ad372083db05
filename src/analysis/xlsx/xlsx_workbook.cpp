/*
 * Loads an xlsx workbook into text grids in two stages. ReadParts opens the file by its path bytes
 * and keeps only the workbook, its relationships, the shared strings and the worksheet entries,
 * each read under the per-entry and per-workbook byte caps. Load then reads the sheet list, maps
 * each sheet's relationship id to its part and reads that part's rows under one cell budget for
 * all sheets. Every failure goes through Fail, which logs, empties sheets and records the message.
 */
#include "analysis/xlsx/xlsx_workbook.h"

#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "analysis/xlsx/xlsx_limits.h"
#include "analysis/xlsx/xlsx_row_reader.h"
#include "analysis/xlsx/xlsx_xml.h"
#include "core/logger.h"
#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

struct SheetReference {
  std::string name;
  std::string relationshipId;
};

// Whether the reader needs the entry with this name (slashes, letter case as stored).
bool IsNeededPart(const std::string& name) {
  std::string lower = AsciiLower(name);
  // Compared lower-cased, so "xl/sharedStrings.xml" and "XL/SharedStrings.xml" both match; the
  // prefix admits every worksheet entry, and the relationships later decide which ones are read.
  return lower == "xl/workbook.xml" || lower == "xl/_rels/workbook.xml.rels" || lower == "xl/sharedstrings.xml" ||
         lower.rfind("xl/worksheets/sheet", 0) == 0;
}

// The part name a workbook relationship's target leads to: relative targets are relative to xl/
// (leading "../" dropped); a target starting with '/' names the part from the package root, as
// some writers (openpyxl) store every target.
std::string SheetPartName(std::string target) {
  // "/xl/worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml"; a target made only of slashes
  // gives an empty name.
  if (!target.empty() && target[0] == '/') {
    size_t first = target.find_first_not_of('/');
    return first == std::string::npos ? std::string() : target.substr(first);
  }
  while (target.rfind("../", 0) == 0) target.erase(0, 3);
  // A relative target such as "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
  return "xl/" + target;
}

std::vector<SheetReference> ReadSheetReferences(const std::string& workbookXml) {
  std::vector<SheetReference> references;
  std::unique_ptr<wxXmlDocument> document = ParseXmlPart(workbookXml);
  if (!document->GetRoot()) return references;
  ForEachElementNamed(*document->GetRoot(), wxS("sheet"), [&](const wxXmlNode& sheet) {
    std::string name = AttributeText(sheet, wxS("name"));
    std::string id = AttributeText(sheet, wxS("r:id"));
    if (id.empty()) id = AttributeText(sheet, wxS("relationships:id"));
    // A sheet lacking either a name or an id is dropped.
    if (!name.empty() && !id.empty()) references.push_back({std::move(name), std::move(id)});
  });
  return references;
}

std::map<std::string, std::string> ReadRelationships(const std::string& relsXml) {
  std::map<std::string, std::string> targets;
  std::unique_ptr<wxXmlDocument> document = ParseXmlPart(relsXml);
  if (!document->GetRoot()) return targets;
  ForEachElementNamed(*document->GetRoot(), wxS("Relationship"), [&](const wxXmlNode& relationship) {
    std::string id = AttributeText(relationship, wxS("Id"));
    std::string target = AttributeText(relationship, wxS("Target"));
    if (!id.empty() && !target.empty()) targets[id] = std::move(target);
  });
  return targets;
}

// One string per si element: the texts of every t below it (rich-text and phonetic runs too).
std::vector<std::string> ReadSharedStrings(const std::string& sharedStringsXml) {
  std::vector<std::string> strings;
  if (sharedStringsXml.empty()) return strings;
  std::unique_ptr<wxXmlDocument> document = ParseXmlPart(sharedStringsXml);
  if (!document->GetRoot()) return strings;
  ForEachElementNamed(*document->GetRoot(), wxS("si"), [&](const wxXmlNode& item) {
    std::string text;
    ForEachElementNamed(item, wxS("t"), [&](const wxXmlNode& t) { text += DirectText(t); });
    // Pushed even when empty, so the vector index stays equal to the si position that cells refer
    // to.
    strings.push_back(std::move(text));
  });
  return strings;
}

// Reads the zip stream's current entry whole; false when it passes a cap or is damaged.
bool ReadEntry(wxZipInputStream& zip, const wxZipEntry& entry, const XlsxLimits& limits, size_t& totalBytes,
               std::string& bytes, std::string& problem) {
  const wxFileOffset declared = entry.GetSize();
  // The header size is checked first, so an oversized entry is refused before inflating; a size
  // that is not above 0 skips this check and leaves it to the counting loop.
  if (declared > 0 && static_cast<unsigned long long>(declared) > limits.maxEntryBytes) {
    problem = "declares " + std::to_string(declared) + " bytes, over the limit of " +
              std::to_string(limits.maxEntryBytes);
    return false;
  }
  char buffer[64 * 1024];
  while (true) {
    zip.Read(buffer, sizeof buffer);
    size_t got = zip.LastRead();
    if (got == 0) break;
    // The inflated size is counted chunk by chunk, since the declared size may be absent or wrong;
    // with the 64 MiB default, reading stops on the chunk that would pass 67,108,864 bytes.
    if (bytes.size() + got > limits.maxEntryBytes) {
      problem = "inflates to more than the limit of " + std::to_string(limits.maxEntryBytes) + " bytes";
      return false;
    }
    // totalBytes runs across all entries of the workbook, so even a small later entry can fail
    // here.
    if (totalBytes + got > limits.maxTotalBytes) {
      problem = "passes the workbook's limit of " + std::to_string(limits.maxTotalBytes) + " bytes";
      return false;
    }
    bytes.append(buffer, got);
    totalBytes += got;
  }
  // A read error also ends the loop with zero bytes, so the stream error tells damage apart from
  // the entry's end.
  if (zip.GetLastError() == wxSTREAM_READ_ERROR) {
    problem = "is damaged";
    return false;
  }
  return true;
}

}  // namespace

bool XlsxWorkbook::Fail(std::string message) {
  Logger::Instance().Warning("XlsxWorkbook: " + message);
  // Emptied so that a failed Load never leaves partly read sheets behind.
  sheets.clear();
  errorMessage = std::move(message);
  return false;
}

bool XlsxWorkbook::ReadParts(const std::string& path, XlsxParts& parts) {
  // Opened by its bytes: a name that is not valid UTF-8 still opens.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  // Anything other than a regular file, such as a folder or a pipe, is refused before the zip
  // reader sees it.
  if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    close(fd);
    fd = -1;
  }
  if (fd < 0) return Fail("Cannot open file: " + path);

  // Read on each call, so a changed setting applies to the next workbook.
  const XlsxLimits limits = XlsxLimits::FromSettings();
  wxLogNull quiet;  // the zip stream's complaints become our error text, not message boxes
  wxFileInputStream file(fd);  // closes fd
  wxZipInputStream zip(file, wxConvUTF8);
  const std::string notValid = "Not a valid zip/xlsx file: " + path;
  if (!zip.IsOk()) return Fail(notValid);

  size_t totalBytes = 0;
  for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
    if (entry->IsDir()) continue;
    std::string name = entry->GetInternalName().utf8_string();
    std::replace(name.begin(), name.end(), '\\', '/');
    // Skipped entries are not inflated and count toward no cap.
    if (!IsNeededPart(name)) continue;
    std::string bytes, problem;
    // One entry that is damaged or passes a cap fails the whole workbook; the log gets the exact
    // reason, while errorMessage keeps the general text.
    if (!ReadEntry(zip, *entry, limits, totalBytes, bytes, problem)) {
      Logger::Instance().Warning("XlsxWorkbook: entry " + name + " of " + path + " " + problem);
      return Fail(notValid);
    }
    parts[name] = std::move(bytes);
  }
  // The entries of a file that is no zip archive, or is cut short, end with an error, not at
  // the end of the archive.
  if (zip.GetLastError() == wxSTREAM_READ_ERROR) return Fail(notValid);
  return true;
}

bool XlsxWorkbook::Load(const std::string& path) {
  // Cleared first, so a second Load on the same object never mixes two workbooks.
  sheets.clear();
  errorMessage.clear();
  XlsxParts parts;
  if (!ReadParts(path, parts)) return false;

  std::vector<SheetReference> references = ReadSheetReferences(FindPart(parts, "xl/workbook.xml"));
  std::map<std::string, std::string> targets = ReadRelationships(FindPart(parts, "xl/_rels/workbook.xml.rels"));
  // FindPart falls back to case-insensitive matching, so an entry stored as "xl/sharedstrings.xml"
  // is found too.
  std::vector<std::string> sharedStrings = ReadSharedStrings(FindPart(parts, "xl/sharedStrings.xml"));
  // A missing relationships or shared strings part is tolerated, but without a sheet list nothing
  // can be read.
  if (references.empty()) return Fail("No sheets found in workbook.xml");

  // One budget spans all sheets, so several moderate sheets can together pass it.
  XlsxGridBudget budget(XlsxLimits::FromSettings().maxGridCells);
  for (const SheetReference& reference : references) {
    auto target = targets.find(reference.relationshipId);
    if (target == targets.end()) continue;
    const std::string& text = FindPart(parts, SheetPartName(target->second));
    // A chart sheet's target lies outside xl/worksheets/sheet…, so its part was never kept and it
    // is skipped here.
    if (text.empty()) continue;
    XlsxSheet sheet{reference.name, {}};
    std::unique_ptr<wxXmlDocument> document = ParseXmlPart(text);
    bool withinBudget = true;
    if (document->GetRoot())
      ForEachElementNamed(*document->GetRoot(), wxS("row"), [&](const wxXmlNode& row) {
        // Once a row fails, the remaining rows are passed over unread.
        if (withinBudget) withinBudget = ReadXlsxRow(row, sharedStrings, sheet, budget);
      });
    if (!withinBudget) {
      Logger::Instance().Warning("XlsxWorkbook: sheet " + reference.name + " of " + path +
                                 " needs more grid cells than the limit allows");
      // One oversized sheet fails the whole load, discarding the sheets read before it.
      return Fail("Sheet too large to compare: " + reference.name);
    }
    sheets.push_back(std::move(sheet));
  }
  // Reached when every listed sheet was skipped, such as a workbook with chart sheets only.
  if (sheets.empty()) return Fail("Could not parse any worksheet data");
  return true;
}

const std::string& FindPart(const XlsxParts& parts, const std::string& name) {
  static const std::string kNone;
  // An exact match is tried first; the fallback scans every part and lower-cases each name.
  auto exact = parts.find(name);
  if (exact != parts.end()) return exact->second;
  const std::string lower = AsciiLower(name);
  for (const auto& [stored, text] : parts)
    if (AsciiLower(stored) == lower) return text;
  return kNone;
}

}  // namespace Tarnwell
