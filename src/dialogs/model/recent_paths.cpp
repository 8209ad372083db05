/*
 * Keeps the most-recently-used path list in memory and in its file. Instance builds one list over
 * a file in the roaming folder. LoadMru reads that file lazily, once per object. AddToMru loads
 * the file before changing the list, so stored entries survive, and then rewrites the whole file
 * through SaveMru.
 */
#include "dialogs/model/recent_paths.h"

#include <algorithm>
#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/state_file.h"
#include "platform/text_lines.h"
#include "platform/user_folders.h"

namespace Tarnwell {

RecentPaths& RecentPaths::Instance() {
  // The lambda runs once, on the first call to Instance; an unknown folder yields an empty path,
  // and the list is then kept in memory only.
  static RecentPaths instance([] {
    std::string folder = RoamingAppDataFolder();
    return folder.empty() ? std::string() : folder + "/mru_paths.txt";
  }());
  return instance;
}

RecentPaths::RecentPaths(std::string filePath) : filePath_(std::move(filePath)) {}

void RecentPaths::LoadMru() {
  if (mruLoaded_) return;
  // The flag is set before reading, so a missing or unreadable file is never tried again.
  mruLoaded_ = true;
  std::string content;
  if (filePath_.empty() || !ReadStateFileBytes(filePath_, content)) return;
  for (std::string& line : SplitTextLines(content)) {
    // Drops the "\r" left by a CRLF file, so "C:/a\r" and "C:/a" are stored as the same entry.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) mruPaths_.push_back(std::move(line));
  }
}

void RecentPaths::AddToMru(const std::string& path) {
  if (path.empty()) return;
  LoadMru();  // a rewrite before the first read would lose the stored entries
  // Removes every earlier copy, including duplicates loaded from the file, so path appears exactly
  // once at the front; with 12 entries a new path makes 13, and the oldest is then cut.
  std::erase(mruPaths_, path);
  mruPaths_.insert(mruPaths_.begin(), path);
  if (mruPaths_.size() > kMaxEntries) mruPaths_.resize(kMaxEntries);
  SaveMru();
}

bool RecentPaths::SaveMru() const {
  if (filePath_.empty()) return false;
  // The result of EnsureFolder is not checked; any failure shows up in the write's result.
  EnsureFolder(std::filesystem::path(filePath_).parent_path().string());
  std::string content;
  for (const std::string& path : mruPaths_) {
    if (path.find_first_of("\r\n") == std::string::npos) content += path + "\n";
  }
  return WriteFileAtomically(filePath_, content);
}

}  // namespace Tarnwell
