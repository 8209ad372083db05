#pragma once
#include <gtest/gtest.h>

#include <map>
#include <vector>
#include <string>

#include "support/test_support.h"

namespace Tarnwell::HomeFixture {

// Writes the sample sessions of write_home_sessions.sh into folder.
inline void WriteHomeSessions(const std::string& folder) {
  const std::string script = std::string(TARNWELL_SOURCE_DIR) + "/tests/dialogs/write_home_sessions.sh";
  ASSERT_EQ(TestKit::RunShell(TestKit::ShellQuote(script) + " " + TestKit::ShellQuote(folder)).exitCode, 0);
}

// Every file of folder with what sha256sum and stat -c %Y say of it: "<digest> <mtime>". One
// call of each tool for the whole folder: the tests take many fingerprints.
inline std::map<std::string, std::string> Fingerprints(const std::string& folder) {
  const std::string listing =
      TestKit::RunShell("cd " + TestKit::ShellQuote(folder) +
                        " && set -- * && [ -e \"$1\" ] || exit 0; sha256sum -- \"$@\" && stat -c '%n\t%Y' -- \"$@\"")
          .out;
  std::map<std::string, std::string> digests;
  std::map<std::string, std::string> prints;
  for (const std::string& line : TestKit::Lines(listing)) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos)
      prints[line.substr(0, tab)] = digests[line.substr(0, tab)] + " " + line.substr(tab + 1);
    else if (line.size() > 66)
      digests[line.substr(66)] = line.substr(0, 64);  // "<digest>  <name>"
  }
  return prints;
}

// The files whose fingerprint differs between before and after, or that only one of them has.
inline std::vector<std::string> ChangedFiles(const std::map<std::string, std::string>& before,
                                             const std::map<std::string, std::string>& after) {
  std::vector<std::string> changed;
  for (const auto& [file, print] : before) {
    const auto found = after.find(file);
    if (found == after.end() || found->second != print) changed.push_back(file);
  }
  for (const auto& [file, print] : after)
    if (!before.count(file)) changed.push_back(file);
  return changed;
}

}  // namespace Tarnwell::HomeFixture
