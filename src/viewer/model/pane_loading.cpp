/*
 * Loads a source pane's file into a state plus its bytes or an error text. It also builds the
 * fixed texts that panes and labels show for missing or unreadable files and for images.
 */
#include "viewer/model/pane_loading.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/atomic_file.h"

namespace Tarnwell {
namespace {

const char* YesOrNo(bool yes) { return yes ? "Yes" : "No"; }

}  // namespace

std::string FileNotFoundText(size_t index) { return "File not found in Source " + std::to_string(index + 1); }

std::string CannotReadSourceText(size_t index) {
  return "Cannot read the file in Source " + std::to_string(index + 1);
}

std::string CannotReadText(const std::string& path, const std::string& reason) {
  return "Cannot read " + path + ": " + reason;
}

PaneFileLoad LoadPaneFile(const std::string& path) {
  PaneFileLoad load;
  // An empty path stays Missing without any read.
  if (path.empty()) return load;
  int error = 0;
  if (ReadWholeFileBytes(path, load.content, &error)) {
    load.state = PaneFileState::Loaded;
    return load;
  }
  // Content is cleared so a failed read leaves no partial bytes.
  load.content.clear();
  // A file that is not there stays Missing with no error text. Any other errno makes it Unreadable
  // with the system's message.
  if (error == ENOENT) return load;  // gone since the comparison, or a link to nothing
  load.state = PaneFileState::Unreadable;
  load.readError = CannotReadText(path, std::strerror(error));
  return load;
}

bool PathExists(const std::string& path) {
  struct stat info {};
  // lstat does not follow links, so a dangling link still counts as existing.
  return !path.empty() && lstat(path.c_str(), &info) == 0;
}

std::string ImageLoadFailedText(const std::string& path, bool exists) {
  return "Failed to load image\nPath: " + path + "\nFile exists: " + YesOrNo(exists);
}

std::string ImageSizeText(int width, int height) {
  return "Size: " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
}

}  // namespace Tarnwell
