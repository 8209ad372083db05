/*
 * Lists the local folders a live watch covers and recognises the program's own state files so
 * their changes can be ignored. ProgramStateFiles normalises each path once when it is built, and
 * Contains normalises the queried path the same way, so both sides compare in one form.
 */
#include "mainwindow/model/live_watch.h"

#include <filesystem>
#include <system_error>

#include "cli/shared_state_file.h"
#include "platform/settings_store.h"
#include "records/source_type.h"

namespace Tarnwell {
namespace {

// path made absolute with links and "." or ".." resolved as far as it exists, so one file
// compares equal whichever way it was named.
std::string Normalised(const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // When the path cannot be made absolute it is returned as given, and it then matches only an
  // entry spelled the same way.
  if (error) return path;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
  // When weakly_canonical fails, the lexical form still folds "." and ".." but resolves no links.
  return (error ? absolute.lexically_normal() : resolved).string();
}

}  // namespace

std::vector<std::string> WatchedFolders(const std::vector<SourceLocation>& sources) {
  std::vector<std::string> folders;
  for (const SourceLocation& source : sources) {
    std::error_code error;
    // An error from is_directory counts as no folder, so that source is simply left unwatched.
    if (source.type == LOCAL_PATH && std::filesystem::is_directory(source.location, error)) {
      folders.push_back(source.location);
    }
  }
  return folders;
}

ProgramStateFiles::ProgramStateFiles(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    // Empty paths are dropped so that an unset path never becomes an entry.
    if (!file.empty()) files_.push_back(Normalised(file));
  }
}

ProgramStateFiles ProgramStateFiles::Of(const std::string& autoSavePath, const std::string& historyPath) {
  const std::string settings = SettingsStore::Instance().FilePath();
  const std::string sharedState = SharedStateFile::Instance().FilePath();
  return ProgramStateFiles({autoSavePath, historyPath, historyPath + "-wal", historyPath + "-shm", settings,
                            settings + ".lock", sharedState, sharedState + ".lock"});
}

bool ProgramStateFiles::Contains(const std::string& path) const {
  if (path.empty()) return false;
  const std::string normalised = Normalised(path);
  for (const std::string& file : files_) {
    // The prefix test also catches atomic-write temp names: "/h/settings.json.tmp4f2" matches the
    // entry "/h/settings.json".
    if (normalised == file || normalised.starts_with(file + ".tmp")) return true;
  }
  return false;
}

}  // namespace Tarnwell
