/*
 * Writes and reads the tab-separated ".twlsnap" text and names saved snapshot files.
 * FormatSnapshotText emits the magic line, the four header lines, "---" and one line per
 * representable entry. ParseSnapshotText reads them back in that order: ReadHeaderLine and
 * ReadEntryLine fill the fields, and ParseLeadingNumber turns the numeric fields into values or
 * throws.
 */
#include "sources/snapshot_format.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

#include "platform/local_time.h"

namespace Tarnwell {
namespace {

bool IsFileNameByte(unsigned char c) {
  // The ASCII test comes first, so no byte of multi-byte UTF-8 passes through the locale's
  // isalnum; "é" thus becomes "__" in a file name.
  return (c < 0x80 && std::isalnum(c)) || c == '_' || c == '-';
}

bool ReadLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  // Drops a trailing carriage return so CRLF and LF line ends give the same fields.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// The number at the start of field after blanks and an optional '+' (a '-' for signed
// types), read as far as its digits go.
template <typename Number>
Number ParseLeadingNumber(const std::string& field, const char* what, const std::string& origin) {
  const char* begin = field.data();
  const char* end = begin + field.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
  // std::from_chars accepts no '+', so a '+' before a digit is skipped here; " +42x" reads 42,
  // stopping at 'x'.
  if (begin + 1 < end && *begin == '+' && std::isdigit(static_cast<unsigned char>(begin[1]))) ++begin;
  Number value{};
  auto [stop, error] = std::from_chars(begin, end, value);
  const std::string context = std::string("FolderSnapshot: ") + what + " \"" + field + "\" in " + origin;
  if (error == std::errc::result_out_of_range) throw std::out_of_range(context + " is out of range");
  // An empty field, letters, or a '-' for an unsigned size all give invalid_argument.
  if (error != std::errc()) throw std::invalid_argument(context + " is not a number");
  return value;
}

void ReadHeaderLine(const std::string& line, Snapshot& snapshot, const std::string& origin) {
  size_t tab = line.find('\t');
  // A header line without a tab is ignored; the value runs from the first tab to the line's end,
  // tabs included.
  if (tab == std::string::npos) return;
  const std::string key = line.substr(0, tab);
  std::string value = line.substr(tab + 1);
  if (key == "name") snapshot.name = std::move(value);
  else if (key == "source") snapshot.source = std::move(value);
  else if (key == "taken") snapshot.taken = ParseLeadingNumber<int64_t>(value, "taken", origin);
  else if (key == "hashes") snapshot.hasHashes = value == "1";
}

SnapshotEntry ReadEntryLine(const std::string& line, const std::string& origin) {
  SnapshotEntry entry;
  size_t start = 0;
  for (int field = 0; start <= line.size(); ++field) {
    size_t tab = line.find('\t', start);
    std::string text = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
    switch (field) {
      case 0: entry.path = std::move(text); break;
      case 1: entry.size = ParseLeadingNumber<uint64_t>(text, "size", origin); break;
      case 2: entry.mtime = ParseLeadingNumber<int64_t>(text, "mtime", origin); break;
      case 3: entry.isDirectory = text == "1"; break;
      case 4: entry.hash = std::move(text); break;
      default: break;
    }
    // The fifth field ends at the next tab and anything after it is dropped. A trailing tab yields
    // an empty field, so "a.txt\t" throws for its size.
    if (tab == std::string::npos || field >= 4) break;
    start = tab + 1;
  }
  return entry;
}

}  // namespace

bool IsRepresentableInSnapshot(std::string_view text) { return text.find_first_of("\t\n") == std::string_view::npos; }

std::string SnapshotFileName(const Snapshot& snapshot) {
  std::string name = snapshot.name;
  for (char& c : name)
    if (!IsFileNameByte(static_cast<unsigned char>(c))) c = '_';
  return name + "_" + FormatLocalTime(static_cast<std::time_t>(snapshot.taken), "%Y%m%d_%H%M%S") +
         kSnapshotExtension;
}

std::string FormatSnapshotText(const Snapshot& snapshot, std::vector<std::string>* leftOut) {
  std::string text = "TWLSNAP\t1\n";
  text += "name\t" + snapshot.name + "\n";
  text += "source\t" + snapshot.source + "\n";
  text += "taken\t" + std::to_string(snapshot.taken) + "\n";
  text += std::string("hashes\t") + (snapshot.hasHashes ? "1" : "0") + "\n";
  text += "---\n";
  for (const SnapshotEntry& entry : snapshot.entries) {
    // Such a path would split into extra fields or lines, so it is reported instead of written.
    if (!IsRepresentableInSnapshot(entry.path)) {
      if (leftOut) leftOut->push_back(entry.path);
      continue;
    }
    text += entry.path + "\t" + std::to_string(entry.size) + "\t" + std::to_string(entry.mtime) + "\t" +
            (entry.isDirectory ? "1" : "0") + "\t" + entry.hash + "\n";
  }
  return text;
}

Snapshot ParseSnapshotText(std::istream& text, const std::string& origin) {
  Snapshot snapshot;
  std::string line;
  if (!ReadLine(text, line)) return snapshot;  // the magic line is not examined
  while (ReadLine(text, line) && line != "---") ReadHeaderLine(line, snapshot, origin);
  while (ReadLine(text, line))
    if (!line.empty()) snapshot.entries.push_back(ReadEntryLine(line, origin));
  return snapshot;
}

}  // namespace Tarnwell
