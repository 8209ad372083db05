/*
 * Appends text to a file by reading its current content, joining the text on with newlines and
 * rewriting the whole file through WritePrivateFileAtomically.
 */
#include "platform/private_file_append.h"

#include <cerrno>

#include "platform/atomic_file.h"
#include "platform/user_folders.h"

namespace Tarnwell {

bool AppendToPrivateFile(const std::string& file, const std::string& text, const std::string& what,
                         std::string* error) {
  const size_t slash = file.rfind('/');
  if (file.empty() || slash == std::string::npos || !EnsureFolder(file.substr(0, slash))) {
    if (error) *error = "no folder for " + what;
    return false;
  }
  std::string content;
  int errorNumber = 0;
  // A missing file (ENOENT) counts as empty, so the first append creates it.
  if (!ReadWholeFileBytesNoFollow(file, content, &errorNumber) && errorNumber != ENOENT) {
    if (error) *error = "cannot read " + file;
    return false;
  }
  // Newlines go both before and after the text, so lines from separate calls never run together.
  if (!content.empty() && content.back() != '\n') content += '\n';
  content += text;
  if (content.back() != '\n') content += '\n';
  return WritePrivateFileAtomically(file, content, error);
}

}  // namespace Tarnwell
