/*
 * Reads delimited files for CSVComparator. DetectDelimiter guesses a file's separator from its
 * first line alone. ParseFile reads the whole file, cuts it into records with SplitCsvRecords and
 * hands each non-blank record to ParseLine, which splits it into cells. Header and data rows go
 * through the same record loop, so the header is whichever non-blank record comes first.
 */
#include <algorithm>
#include <fstream>

#include "analysis/csv_comparator.h"
#include "analysis/csv_records.h"
#include "core/logger.h"
#include "platform/ascii_text.h"
#include "platform/atomic_file.h"

namespace Tarnwell {
namespace {

// True for an empty view too, so empty and space-only records both count as blank.
bool IsWhiteSpaceOnly(std::string_view text) {
  for (char c : text)
    if (!IsAsciiSpace(c)) return false;
  return true;
}

}  // namespace

char CSVComparator::DetectDelimiter(const std::string& path) const {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Logger::Instance().Error("Failed to open file for delimiter detection: " + path);
    return ',';
  }
  std::string line;
  if (!std::getline(file, line)) return ',';

  int commas = 0, tabs = 0, semicolons = 0, bars = 0;
  bool inQuotes = false;
  for (char c : line) {
    // The quote toggles before the check below, so the quotes and everything between them are
    // skipped; a doubled quote toggles twice and changes nothing.
    if (c == '"') inQuotes = !inQuotes;
    if (inQuotes) continue;
    commas += c == ',';
    tabs += c == '\t';
    semicolons += c == ';';
    bars += c == '|';
  }
  const int most = std::max({commas, tabs, semicolons, bars});
  // Ties go to ',' first, then TAB, then ';'. Example: 2 commas and 2 semicolons give ','.
  if (most == 0 || commas == most) return ',';
  if (tabs == most) return '\t';
  if (semicolons == most) return ';';
  return '|';
}

bool CSVComparator::ParseFile(const std::string& path, char fieldDelimiter, std::vector<std::string>& headers,
                              std::vector<CSVRow>& rows) const {
  std::string text;
  if (!ReadWholeFileBytes(path, text)) {
    Logger::Instance().Error("Failed to open CSV file: " + path);
    return false;
  }
  bool headerTaken = false;
  for (std::string_view record : SplitCsvRecords(text, fieldDelimiter)) {
    if (IsWhiteSpaceOnly(record)) continue;
    // The index is the number of data rows so far, so blank lines and the header are not counted;
    // the header record and the first data row both get index 0.
    CSVRow cells = ParseLine(record, static_cast<int32_t>(rows.size()), fieldDelimiter);
    if (hasHeaders && !headerTaken) {
      for (CSVCell& cell : cells) headers.push_back(std::move(cell.value));
      headerTaken = true;
    } else {
      rows.push_back(std::move(cells));
    }
  }
  return true;
}

CSVRow CSVComparator::ParseLine(std::string_view line, int32_t rowIndex, char fieldDelimiter) const {
  CSVRow cells;
  std::string field;
  auto endField = [&] {
    const int32_t column = static_cast<int32_t>(cells.size());
    cells.push_back({trimWhitespace ? Trim(field) : std::move(field), rowIndex, column, false});
    field.clear();
  };
  bool inQuotes = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      // Only inside quotes is a pair of quotes one literal quote. Outside, the first quote opens
      // quoting and the next closes it: a""b gives ab.
      if (inQuotes && i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        inQuotes = !inQuotes;
      }
    } else if (c == fieldDelimiter && !inQuotes) {
      endField();
    } else {
      field += c;
    }
  }
  // The last field has no delimiter after it; this is also why an empty record still yields one
  // empty cell.
  endField();
  return cells;
}

}  // namespace Tarnwell
