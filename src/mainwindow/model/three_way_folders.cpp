/*
 * Works out which folders the three-way folder merge asks for. LocalFolderLocations keeps the
 * local-path sources in their order, and ThreeWayFolderQuestions turns that list into dialog
 * questions, or into none when three folders are already known.
 */
#include "mainwindow/model/three_way_folders.h"

namespace Tarnwell {

std::vector<std::string> LocalFolderLocations(const std::vector<SourceLocation>& sources) {
  std::vector<std::string> folders;
  for (const SourceLocation& source : sources) {
    if (source.type == LOCAL_PATH) folders.push_back(source.location);
  }
  return folders;
}

std::vector<FolderQuestion> ThreeWayFolderQuestions(const std::vector<std::string>& localFolders) {
  if (localFolders.size() >= 3) return {};
  auto folder = [&](size_t index) { return index < localFolders.size() ? localFolders[index] : std::string(); };
  return {{"Select BASE directory", folder(0)}, {"Select OURS directory", folder(1)}, {"Select THEIRS directory", ""}};
}

}  // namespace Tarnwell
