/*
 * Runs sha256sum over every regular file below a folder and maps each path, without its leading
 * "./", to its digest.
 */
#include "sources/tree_digests.h"

#include <sstream>

#include "support/test_support.h"

namespace Tarnwell::TestKit {

std::map<std::string, std::string> Sha256sums(const std::string& folder) {
  std::map<std::string, std::string> digests;
  std::istringstream lines(
      RunShell("cd " + ShellQuote(folder) + " && find . -type f -print0 | xargs -0 -r sha256sum").out);
  for (std::string line; std::getline(lines, line);)
    if (line.size() > 68) digests[line.substr(68)] = line.substr(0, 64);  // "<digest>  ./<path>"
  return digests;
}

}  // namespace Tarnwell::TestKit
