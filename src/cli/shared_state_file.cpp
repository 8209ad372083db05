/*
 * Keeps a user-wide JSON record of comparisons in one file, with no copy in memory. Every write
 * goes through Rewrite: a lock file is taken, a builder reads what it needs from the current file,
 * and the new document replaces the file atomically. The two readers parse differently: history
 * entries are found by member names and matching brackets anywhere in an object, while the last
 * comparison is read line by line and so relies on the one-member-per-line layout BuildDocument
 * writes.
 */
#include "cli/shared_state_file.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "cli/command_helpers.h"
#include "core/json_escape.h"
#include "core/logger.h"
#include "platform/atomic_file.h"
#include "platform/file_lock.h"
#include "platform/state_file.h"
#include "platform/user_folders.h"

namespace Tarnwell {
namespace {

constexpr const char* kFileName = "shared_state.json";
constexpr const char* kBlanks = " \t\r\n";
constexpr size_t npos = std::string_view::npos;

// The number at the start of text (after blanks); false when there is none or it is out of range.
template <typename T>
bool ParseLeadingNumber(std::string_view text, T& value) {
  // Example: "  42," parses as 42, since from_chars stops at the comma; a leading '+' fails.
  size_t start = text.find_first_not_of(kBlanks);
  if (start == npos) return false;
  T parsed{};
  auto [end, ec] = std::from_chars(text.data() + start, text.data() + text.size(), parsed);
  (void)end;
  if (ec != std::errc()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars accepts "inf" and "nan" for floating types; rejecting them keeps durations
    // finite.
    if (!std::isfinite(parsed)) return false;
  }
  value = parsed;
  return true;
}

template <typename T>
T ParseNumberOrThrow(std::string_view text) {
  T value{};
  // Thrown for the line reader; its caller catches it and keeps the fields read so far.
  if (!ParseLeadingNumber(text, value)) throw std::invalid_argument("not a number: " + std::string(text));
  return value;
}

// The position just after the ':' of the first member named key in text; npos when absent.
// A string equal to key that is not followed by ':' is a value, not a member name.
size_t FindMemberValue(std::string_view text, const std::string& key) {
  const std::string quoted = "\"" + key + "\"";
  // Example: in {"a":"b","b":1} the first "b" is followed by ',', so it is a value and the search
  // moves on to the member.
  for (size_t at = text.find(quoted); at != npos; at = text.find(quoted, at + 1)) {
    size_t next = text.find_first_not_of(kBlanks, at + quoted.size());
    if (next != npos && text[next] == ':') return next + 1;
  }
  return npos;
}

// The first non-blank position at or after from; npos when none.
size_t SkipBlanks(std::string_view text, size_t from) {
  return from == npos ? npos : text.find_first_not_of(kBlanks, from);
}

template <typename T>
T ParseNumberField(std::string_view object, const std::string& key) {
  T value{};
  size_t at = FindMemberValue(object, key);
  // A missing or unparsable member reads as zero, not as an error.
  if (at == npos || !ParseLeadingNumber(object.substr(at), value)) return T{};
  return value;
}

std::string ExtractArrayField(std::string_view object, const std::string& key) {
  size_t open = SkipBlanks(object, FindMemberValue(object, key));
  // The array stays raw JSON text and is written back unchanged.
  if (open == npos || object[open] != '[') return "[]";
  size_t close = FindJsonContainerEnd(object, open);
  return close == npos ? "[]" : std::string(object.substr(open, close - open + 1));
}

std::string ExtractStringField(std::string_view object, const std::string& key) {
  size_t open = SkipBlanks(object, FindMemberValue(object, key));
  if (open == npos || object[open] != '"') return {};
  size_t close = FindJsonStringEnd(object, open);
  return close == npos ? std::string() : JsonUnescape(object.substr(open + 1, close - open - 1));
}

SharedStateEntry ParseEntry(std::string_view object) {
  SharedStateEntry entry;
  entry.sources = ExtractArrayField(object, "sources");
  entry.timestamp = ParseNumberField<int64_t>(object, "timestamp");
  entry.runBy = ExtractStringField(object, "runBy");
  // The four counts sit inside the nested "statistics" object; they are still found because
  // FindMemberValue searches the whole entry.
  entry.totalItems = ParseNumberField<int32_t>(object, "totalItems");
  entry.identical = ParseNumberField<int32_t>(object, "identical");
  entry.different = ParseNumberField<int32_t>(object, "different");
  entry.missing = ParseNumberField<int32_t>(object, "missing");
  entry.duration = ParseNumberField<double>(object, "duration");
  return entry;
}

// The next '{' outside strings in text[from, end); npos when none.
size_t FindNextObject(std::string_view text, size_t from, size_t end) {
  for (size_t i = from; i < end; ++i) {
    // Braces inside strings are skipped, so a source named "{x}" cannot be taken for an entry.
    if (text[i] == '{') return i;
    if (text[i] == '"') {
      // i lands on the closing quote and the loop's increment steps past it; an unterminated
      // string ends the search.
      i = FindJsonStringEnd(text, i);
      if (i == npos) return npos;
    }
  }
  return npos;
}

// Six significant digits, the shorter of fixed and exponent form: 0, 1.5, 1e+07.
std::string FormatDuration(double seconds) {
  char buffer[32];
  // A NaN or infinite duration is written as 0, as JSON has no form for them.
  std::snprintf(buffer, sizeof buffer, "%g", std::isfinite(seconds) ? seconds : 0.0);
  return buffer;
}

void AppendEntryMembers(std::string& out, const SharedStateEntry& entry, const std::string& indent) {
  // sources goes in verbatim, so it has to be a JSON array already, like FormatJsonStringArray's
  // output or an array read back.
  out += indent + "\"sources\": " + entry.sources + ",\n";
  out += indent + "\"timestamp\": " + std::to_string(entry.timestamp) + ",\n";
  out += indent + "\"runBy\": " + JsonQuote(entry.runBy) + ",\n";
  // Every member gets its own line; ReadLastComparison reads the file line by line and depends on
  // this.
  out += indent + "\"statistics\": {\n";
  out += indent + "  \"totalItems\": " + std::to_string(entry.totalItems) + ",\n";
  out += indent + "  \"identical\": " + std::to_string(entry.identical) + ",\n";
  out += indent + "  \"different\": " + std::to_string(entry.different) + ",\n";
  out += indent + "  \"missing\": " + std::to_string(entry.missing) + "\n";
  out += indent + "},\n";
  out += indent + "\"duration\": " + FormatDuration(entry.duration) + "\n";
}

std::string BuildDocument(const SharedStateEntry& last, const std::vector<SharedStateEntry>& history,
                          int64_t lastUpdated) {
  std::string out = "{\n  \"lastComparison\": {\n";
  AppendEntryMembers(out, last, "    ");
  out += "  },\n  \"history\": [\n";
  for (size_t i = 0; i < history.size(); ++i) {
    out += "    {\n";
    AppendEntryMembers(out, history[i], "      ");
    out += i + 1 < history.size() ? "    },\n" : "    }\n";
  }
  out += "  ],\n  \"lastUpdated\": " + std::to_string(lastUpdated) + "\n}\n";
  return out;
}

void LogWriteFailure(const AtomicWriteFailure& failure, const std::string& path) {
  Logger& log = Logger::Instance();
  switch (failure.step) {
    case AtomicWriteStep::kCreateTemp:
      log.Error("SharedStateFile: Cannot open temp file for writing: " + failure.tempPath);
      break;
    case AtomicWriteStep::kReplace: log.Error("SharedStateFile: Failed to rename temp file to: " + path); break;
    default: log.Error("SharedStateFile: Failed to write temp file: " + failure.tempPath); break;
  }
}

// The member name a line of the file starts with ("" when it starts with none).
std::string_view LineKey(std::string_view line) {
  size_t open = line.find_first_not_of(kBlanks);
  // Example: the line `    "runBy": "CLI",` gives runBy, while "}," or a line starting with a
  // value string gives an empty key.
  if (open == npos || line[open] != '"') return {};
  size_t close = FindJsonStringEnd(line, open);
  if (close == npos) return {};
  size_t colon = line.find_first_not_of(kBlanks, close + 1);
  if (colon == npos || line[colon] != ':') return {};
  return line.substr(open + 1, close - open - 1);
}

// What follows the line's first ':'.
std::string_view AfterColon(std::string_view line) {
  // For the fixed key names used here, which hold no ':', this is the member's own colon.
  size_t colon = line.find(':');
  return colon == npos ? std::string_view() : line.substr(colon + 1);
}

// Reads the member of one line of the "lastComparison" object into entry.
void ReadLastComparisonLine(std::string_view key, std::string_view line, SharedStateEntry& entry) {
  if (key == "sources") {
    // Takes the outermost brackets of the line, so the array has to be on one line, as
    // AppendEntryMembers writes it.
    size_t open = line.find('[');
    size_t close = line.rfind(']');
    if (open != npos && close != npos && open < close) entry.sources = line.substr(open, close - open + 1);
  } else if (key == "timestamp") {
    // A malformed number throws and ends the whole read; fields on later lines keep their
    // defaults.
    entry.timestamp = ParseNumberOrThrow<int64_t>(AfterColon(line));
  } else if (key == "runBy") {
    std::string_view value = AfterColon(line);
    size_t open = value.find('"');
    size_t close = value.rfind('"');
    if (open != npos && close > open) entry.runBy = JsonUnescape(value.substr(open + 1, close - open - 1));
  } else if (key == "totalItems") {
    entry.totalItems = ParseNumberOrThrow<int32_t>(AfterColon(line));
  } else if (key == "identical") {
    entry.identical = ParseNumberOrThrow<int32_t>(AfterColon(line));
  } else if (key == "different") {
    entry.different = ParseNumberOrThrow<int32_t>(AfterColon(line));
  } else if (key == "missing") {
    entry.missing = ParseNumberOrThrow<int32_t>(AfterColon(line));
  } else if (key == "duration") {
    entry.duration = ParseNumberOrThrow<double>(AfterColon(line));
  }
}

}  // namespace

SharedStateFile& SharedStateFile::Instance() {
  static SharedStateFile instance;
  return instance;
}

SharedStateFile::SharedStateFile() { EnsureDirectory(); }

std::string SharedStateFile::FilePath() const {
  std::string folder = LocalAppDataFolder();
  // EnsureDirectory and Exists check for an empty path, and every reader and writer calls one of
  // them first.
  return folder.empty() ? std::string() : folder + "/" + kFileName;
}

std::string SharedStateFile::LockPath() const { return FilePath() + ".lock"; }

bool SharedStateFile::EnsureDirectory() const {
  std::string path = FilePath();
  if (path.empty()) {
    Logger::Instance().Error("SharedStateFile: Failed to create directory: no per-user data folder");
    return false;
  }
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (!EnsureFolder(folder)) {
    Logger::Instance().Error("SharedStateFile: Failed to create directory: " + folder + ": " +
                             std::strerror(errno));
    return false;
  }
  return true;
}

bool SharedStateFile::Exists() const {
  std::string path = FilePath();
  if (path.empty()) return false;
  std::error_code ec;
  // symlink_status does not follow links, so a dangling symlink at the path still counts as
  // existing.
  auto status = std::filesystem::symlink_status(path, ec);
  // A missing file reports no_such_file_or_directory and falls through to exists(), which then
  // gives false.
  if (ec && ec != std::errc::no_such_file_or_directory) {
    Logger::Instance().Warning("SharedStateFile: Error checking file existence: " + ec.message());
    return false;
  }
  return std::filesystem::exists(status);
}

bool SharedStateFile::Rewrite(const std::function<std::string()>& document) const {
  try {
    // The lock lasts until return, so the read-modify-write inside document() cannot interleave
    // with another writer's.
    ExclusiveFileLock lock(LockPath());
    if (!lock.IsHeld()) {
      Logger::Instance().Error("SharedStateFile: Cannot lock the shared state: " + lock.Error());
      return false;
    }
    std::string path = FilePath();
    AtomicWriteFailure failure;
    if (!WriteFileAtomically(path, document(), failure, 0600)) {
      LogWriteFailure(failure, path);
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    Logger::Instance().Error(std::string("SharedStateFile: Exception writing file: ") + e.what());
    return false;
  }
}

bool SharedStateFile::WriteComparison(const std::vector<std::string>& sources, int totalItems, int identical,
                                      int different, int missing, const std::string& runBy,
                                      double duration) const {
  if (!EnsureDirectory()) {
    Logger::Instance().Error("SharedStateFile: Cannot ensure directory exists");
    return false;
  }
  // Reading the history inside the builder, under the lock, is what keeps concurrent writers from
  // dropping each other's entries.
  return Rewrite([&] {
    std::vector<SharedStateEntry> history = ReadHistory(kMaxHistory);
    SharedStateEntry entry{FormatJsonStringArray(sources), static_cast<int64_t>(std::time(nullptr)), runBy,
                           totalItems, identical, different, missing, duration};
    // Example: with 50 stored entries the new one goes first and the oldest is cut, leaving 50.
    history.insert(history.begin(), entry);
    if (history.size() > static_cast<size_t>(kMaxHistory)) history.resize(kMaxHistory);
    // The new entry is both lastComparison and the first history element, and its timestamp is
    // also lastUpdated.
    return BuildDocument(entry, history, entry.timestamp);
  });
}

bool SharedStateFile::ClearHistory() const {
  if (!Exists()) return true;
  return Rewrite([this] {
    SharedStateEntry last = ReadLastComparison();
    // An absent last comparison is written with an empty array so the document stays valid JSON;
    // its other fields stay zero or empty.
    if (last.sources.empty()) last.sources = "[]";
    return BuildDocument(last, {}, static_cast<int64_t>(std::time(nullptr)));
  });
}

std::vector<SharedStateEntry> SharedStateFile::ReadHistory(int maxEntries) const {
  std::vector<SharedStateEntry> entries;
  std::string text;
  if (maxEntries <= 0 || !Exists() || !ReadStateFileBytes(FilePath(), text)) return entries;
  try {
    std::string_view view(text);
    size_t open = SkipBlanks(view, FindMemberValue(view, "history"));
    // A source string equal to "history" is not a member name, because it is not followed by ':'.
    if (open == npos || view[open] != '[') return entries;
    size_t close = FindJsonContainerEnd(view, open);
    if (close == npos) return entries;
    size_t scan = open + 1;
    // Objects are taken in file order, which is newest first as WriteComparison writes them.
    while (static_cast<int>(entries.size()) < maxEntries && scan < close) {
      size_t begin = FindNextObject(view, scan, close);
      if (begin == npos) break;
      size_t end = FindJsonContainerEnd(view, begin);
      // An object running past the array's closing bracket means broken structure, so scanning
      // ends.
      if (end == npos || end >= close) break;
      SharedStateEntry entry = ParseEntry(view.substr(begin, end - begin + 1));
      if (entry.timestamp > 0) entries.push_back(std::move(entry));
      // The nested statistics object lies inside [begin, end], so continuing after end never takes
      // it for an entry.
      scan = end + 1;
    }
  } catch (const std::exception& e) {
    Logger::Instance().Warning(std::string("SharedStateFile: Exception reading history: ") + e.what());
  }
  return entries;
}

SharedStateEntry SharedStateFile::ReadLastComparison() const {
  SharedStateEntry entry;
  std::string text;
  if (!Exists() || !ReadStateFileBytes(FilePath(), text)) return entry;
  try {
    bool inside = false;
    for (const std::string& rawLine : SplitTextLines(text)) {
      std::string_view line(rawLine);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      std::string_view key = LineKey(line);
      if (!inside) {
        // Lines before the "lastComparison" line are skipped; its own line only opens the section.
        inside = key == "lastComparison";
        continue;
      }
      // The statistics object's braces and the "}," lines have no key and fall through
      // ReadLastComparisonLine unchanged.
      if (key == "history") break;
      ReadLastComparisonLine(key, line, entry);
    }
  } catch (const std::exception& e) {
    Logger::Instance().Warning(std::string("SharedStateFile: Exception reading file: ") + e.what());
  }
  return entry;
}

}  // namespace Tarnwell
