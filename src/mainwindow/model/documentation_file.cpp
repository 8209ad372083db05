/*
 * Finds the first regular file among three guide names under a folder.
 */
#include "mainwindow/model/documentation_file.h"

#include <sys/stat.h>

namespace Tarnwell {

std::string FindDocumentationFile(const std::string& folder) {
  if (folder.empty()) return "";
  for (const char* name : {"docs/USER_GUIDE.md", "USER_GUIDE.md", "README.md"}) {
    const std::string candidate = folder + "/" + name;
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts; a folder with one of these
    // names is skipped.
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return candidate;
  }
  return "";
}

}  // namespace Tarnwell
