/*
 * Finds two local folder sources that resolve to the same directory, so the user can be asked
 * before a folder is compared with itself.
 */
#include "mainwindow/model/same_folder.h"

#include <filesystem>
#include <system_error>

namespace Tarnwell {

std::optional<std::string> SameFolderQuestion(const std::vector<SourceLocation>& sources) {
  namespace fs = std::filesystem;
  std::vector<std::optional<fs::path>> folders;
  for (const SourceLocation& source : sources) {
    std::error_code error;
    // Only sources of type 0 are resolved. Other types, and paths that fail to resolve, get no
    // entry and never match.
    fs::path resolved = source.type == 0 ? fs::canonical(source.location, error) : fs::path();
    folders.push_back(source.type == 0 && !error ? std::optional<fs::path>(resolved) : std::nullopt);
  }
  // Pairs are tried by the later index first: with sources A, B, A, B the question names 1 and 3.
  for (size_t j = 1; j < folders.size(); ++j)
    for (size_t i = 0; i < j; ++i)
      if (folders[i] && folders[j] && *folders[i] == *folders[j])
        return "Source " + std::to_string(i + 1) + " and Source " + std::to_string(j + 1) +
               " are the same folder. Compare anyway?";
  return std::nullopt;
}

}  // namespace Tarnwell
