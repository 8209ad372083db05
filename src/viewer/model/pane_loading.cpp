#include "viewer/model/pane_loading.h"

#include <sys/stat.h>

#include <algorithm>

namespace Tarnwell {
namespace {

const char* YesOrNo(bool yes) { return yes ? "Yes" : "No"; }

}  // namespace

bool PathExists(const std::string& path) {
  struct stat info {};
  return !path.empty() && lstat(path.c_str(), &info) == 0;
}

bool IsExistingRegularFile(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string UnreadableFileText(const std::string& path, bool exists) {
  return "(File not found or cannot be opened)\n\nPath: " + path + "\nFile exists: " + YesOrNo(exists);
}

std::string ImageLoadFailedText(const std::string& path, bool exists) {
  return "Failed to load image\nPath: " + path + "\nFile exists: " + YesOrNo(exists);
}

std::string ImageSizeText(int width, int height) {
  return "Size: " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
}

std::vector<bool> ShownPanes(const std::vector<std::string>& filePaths) {
  std::vector<bool> shown;
  shown.reserve(filePaths.size());
  for (const std::string& path : filePaths) shown.push_back(IsExistingRegularFile(path));
  if (!shown.empty() && std::none_of(shown.begin(), shown.end(), [](bool s) { return s; })) shown.front() = true;
  return shown;
}

}  // namespace Tarnwell
