/*
 * Enforces a byte budget on a cache folder. It walks the whole tree, collecting each regular
 * file's size and modification time, then deletes the oldest-modified files first until the
 * running total fits. The limit comes from the settings store.
 */
#include "platform/cache_trim.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/settings_store.h"

namespace Tarnwell {

uint64_t CacheMaxBytes() {
  // The fallback handed to GetPositiveInt: 2 × 1024³ = 2,147,483,648 bytes.
  constexpr long long kDefault = 2LL * 1024 * 1024 * 1024;
  return static_cast<uint64_t>(SettingsStore::Instance().GetPositiveInt("Cache/MaxBytes", kDefault));
}

void TrimCacheFolder(const std::string& folder, uint64_t maxBytes) {
  namespace fs = std::filesystem;
  struct Entry {
    fs::file_time_type modified;
    uint64_t size;
    fs::path path;
  };
  std::vector<Entry> files;
  uint64_t total = 0;
  std::error_code ec;
  // An iteration error ends the walk early, and the files collected so far are still trimmed.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    // is_regular_file follows a link to a file, so the is_symlink test is what keeps links out.
    if (!it->is_regular_file(entryError) || it->is_symlink(entryError)) continue;
    const uint64_t size = it->file_size(entryError);
    const fs::file_time_type modified = it->last_write_time(entryError);
    if (entryError) continue;
    files.push_back({modified, size, it->path()});
    total += size;
  }
  // Under the limit, nothing is sorted or removed.
  if (total <= maxBytes) return;
  // Oldest modification first. E.g. 3 GiB held against a 2 GiB limit: files go oldest-first until
  // at least 1 GiB is gone.
  std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) { return a.modified < b.modified; });
  for (const Entry& file : files) {
    if (total <= maxBytes) break;
    std::error_code removeError;
    // Only a successful removal lowers the total, so a file that stays keeps counting and a newer
    // file may go in its place.
    if (fs::remove(file.path, removeError)) total -= file.size;
  }
}

}  // namespace Tarnwell
