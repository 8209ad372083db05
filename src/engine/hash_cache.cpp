#include "engine/hash_cache.h"

#include <cctype>
#include <charconv>
#include <sstream>
#include <iterator>

#include "platform/file_time.h"
#include "platform/state_file.h"
#include "platform/user_folders.h"

namespace Tarnwell {
namespace {

// A decimal number after optional leading blanks; trailing characters are ignored.
template <class Number>
bool ParseLeadingNumber(std::string_view text, Number& value) {
  size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  const char* first = text.data() + start;
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc() && end != first;
}

// One "path|size|mtime|digest" line; the path may itself contain '|'.
bool ParseCacheLine(const std::string& line, std::string& path, HashCacheEntry& entry) {
  size_t hashBar = line.rfind('|');
  if (hashBar == std::string::npos || hashBar == 0) return false;
  size_t timeBar = line.rfind('|', hashBar - 1);
  if (timeBar == std::string::npos || timeBar == 0) return false;
  size_t sizeBar = line.rfind('|', timeBar - 1);
  if (sizeBar == std::string::npos) return false;
  std::string_view text(line);
  entry.hash = line.substr(hashBar + 1);
  if (entry.hash.empty()) return false;
  if (!ParseLeadingNumber(text.substr(sizeBar + 1, timeBar - sizeBar - 1), entry.size)) return false;
  if (!ParseLeadingNumber(text.substr(timeBar + 1, hashBar - timeBar - 1), entry.mtime)) return false;
  path = line.substr(0, sizeBar);
  return true;
}

bool Matches(const HashCacheEntry& entry, uint64_t size, int64_t lastWriteTime) {
  if (entry.size != size) return false;
  if (entry.lastWriteTime) return *entry.lastWriteTime == lastWriteTime;
  return entry.mtime == lastWriteTime / kTicksPerSecond;
}

}  // namespace

HashCache& HashCache::Instance() {
  static HashCache cache(GetCachePath());
  return cache;
}

std::string HashCache::GetCachePath() {
  std::string folder = RoamingAppDataFolder();
  return folder.empty() ? std::string() : folder + "/hash_cache.dat";
}

HashCache::HashCache(std::string cacheFile) : cacheFile_(std::move(cacheFile)) {}

std::string HashCache::Lookup(const std::string& path, uint64_t size, int64_t lastWriteTime) {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    LoadOnce();
    auto found = entries_.find(path);
    if (found != entries_.end() && Matches(found->second, size, lastWriteTime)) {
      ++hits;
      return found->second.hash;
    }
  }
  ++misses;
  return {};
}

void HashCache::Insert(const std::string& path, uint64_t size, int64_t lastWriteTime, const std::string& hash) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (entries_.size() >= kMaxEntries) {
    // Bulk eviction keeps inserts beyond the cap cheap; the map has no recency order.
    auto last = entries_.begin();
    std::advance(last, entries_.size() / 10);
    entries_.erase(entries_.begin(), last);
  }
  entries_[path] = HashCacheEntry{size, lastWriteTime / kTicksPerSecond, hash, lastWriteTime};
}

void HashCache::EnsureLoaded() {
  std::lock_guard<std::mutex> guard(mutex_);
  LoadOnce();
}

void HashCache::LoadOnce() {
  if (loaded_) return;
  loaded_ = true;
  if (cacheFile_.empty()) return;
  std::string text;
  if (!ReadStateFileBytes(cacheFile_, text)) return;
  std::istringstream in(text);
  std::string line;
  std::string path;
  HashCacheEntry entry;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (ParseCacheLine(line, path, entry)) entries_[path] = entry;
  }
}

void HashCache::Clear() {
  std::lock_guard<std::mutex> guard(mutex_);
  entries_.clear();
}

size_t HashCache::Size() {
  std::lock_guard<std::mutex> guard(mutex_);
  return entries_.size();
}

}  // namespace Tarnwell
