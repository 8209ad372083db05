/*
 * Reads a file's size and last write time, and formats the info line: date, size, encoding and
 * line ending. Without a path or a stamp, the date and size are shown as "---".
 */
#include "viewer/model/info_line.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/file_time.h"
#include "platform/local_time.h"

namespace Tarnwell {

std::optional<FileStamp> ReadFileStamp(const std::string& path) {
  struct stat st {};
  // An empty path and a failed stat both give no stamp.
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileStamp{static_cast<uint64_t>(st.st_size), FileTimeFromStat(st)};
}

std::string FormatFileSize(uint64_t bytes) {
  char text[64];
  // Below 1024 bytes the count is exact. 1536 gives "1.5 KB", and from 1048576 bytes on the size
  // is shown in MB with one decimal.
  if (bytes < 1024)
    std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
  else if (bytes < 1048576)
    std::snprintf(text, sizeof text, "%.1f KB", static_cast<double>(bytes) / 1024.0);
  else
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1048576.0);
  return text;
}

std::string FormatInfoLine(const std::string& filePath, const std::optional<FileStamp>& stamp,
                           const TextFormat& format) {
  std::string prefix = "---  |  ---  |  ";
  if (!filePath.empty() && stamp) {
    // The write time is converted to Unix seconds and shown in local time, day first.
    const std::string date = FormatLocalTime(UnixSecondsFromFileTime(stamp->lastWriteTime), "%d/%m/%Y %H:%M");
    prefix = date + "  |  " + FormatFileSize(stamp->size) + "  |  ";
  }
  // Encoding and line ending are joined by " | ", narrower than the "  |  " separators before
  // them.
  return prefix + format.encoding + " | " + format.lineEnding;
}

}  // namespace Tarnwell
