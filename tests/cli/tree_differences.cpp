/*
 * Collects the files that differ between trees as pairs of path and kind letter, from three
 * producers so tests can set them side by side: the program's own CSV export, diff -rq, and git
 * diff --name-status. For the first two, D means only on the left, A only on the right and M
 * changed, and identical files are left out.
 */
#include "cli/tree_differences.h"

#include <gtest/gtest.h>

#include "cli/cli_test_support.h"
#include "support/test_support.h"

namespace Tarnwell::TestKit {
namespace {

// The first two fields of one CSV line (RFC 4180 quoting).
std::pair<std::string, std::string> FirstTwoFields(const std::string& line) {
  // Starts with one empty field and stops once a third begins; resize then keeps the first two,
  // padding short lines with empty fields.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size() && fields.size() <= 2; ++i) {
    const char c = line[i];
    // Inside quotes a doubled quote is one literal quote, as in "a""b".
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  fields.resize(2);
  return {fields[0], fields[1]};
}

char KindOfStatus(const std::string& status) {
  if (status == "Only in Source 1") return 'D';
  if (status == "Only in Source 2") return 'A';
  // Every status other than the three named ones counts as modified.
  return status == "Identical" ? ' ' : 'M';
}

}  // namespace

TreeDifferences ConsoleDifferences(const std::vector<std::string>& sources) {
  std::string line = "compare";
  // Each source is wrapped in double quotes so a path with blanks stays one argument.
  for (const std::string& source : sources) line += " \"" + source + "\"";
  // The program writes rows.csv relative to its working folder and it is read back relative to the
  // test's, so the two must match.
  const CliRun run = RunCli({}, line + "\nexport csv rows.csv\nexit\n");
  EXPECT_NE(run.out.find("\"success\": true"), std::string::npos) << run.out;
  TreeDifferences found;
  const std::vector<std::string> lines = Lines(ReadFile("rows.csv"));
  // Starts at 1 to skip the header line.
  for (size_t i = 1; i < lines.size(); ++i) {
    const auto [path, status] = FirstTwoFields(lines[i]);
    if (const char kind = KindOfStatus(status); kind != ' ') found.insert({path, kind});
  }
  return found;
}

TreeDifferences DiffRqDifferences(const std::string& left, const std::string& right) {
  TreeDifferences found;
  // diff -rq prints a changed pair as "Files L/p and R/p differ"; the path is the text between the
  // left prefix and " and R/".
  const std::string changed = "Files " + left + "/";
  for (const std::string& line : Lines(RunShell("diff -rq " + ShellQuote(left) + " " + ShellQuote(right)).out)) {
    if (line.starts_with(changed)) {
      const size_t end = line.find(" and " + right + "/");
      found.insert({line.substr(changed.size(), end - changed.size()), 'M'});
      continue;
    }
    for (const auto& [root, kind] : {std::make_pair(left, 'D'), std::make_pair(right, 'A')}) {
      const std::string only = "Only in " + root;
      if (!line.starts_with(only)) continue;
      const size_t colon = line.find(": ", only.size());
      // For a nested file the part before the colon is "/sub", turned into "sub/" so the name gets
      // its folder; at the top level it is empty.
      std::string folder = line.substr(only.size(), colon - only.size());  // "" or "/sub"
      if (!folder.empty()) folder = folder.substr(1) + "/";
      found.insert({folder + line.substr(colon + 2), kind});
    }
  }
  return found;
}

TreeDifferences GitNameStatusDifferences(const std::string& workTree, const std::string& from, const std::string& to) {
  const std::string output =
      RunShell("git -C " + ShellQuote(workTree) + " diff --no-renames --name-status -z " + from + " " + to).out;
  TreeDifferences found;
  std::vector<std::string> fields;
  size_t start = 0;
  // With -z the output is status and path fields separated by NUL bytes; they are split here and
  // then taken in pairs.
  for (size_t zero = output.find('\0'); zero != std::string::npos; zero = output.find('\0', start)) {
    fields.push_back(output.substr(start, zero - start));
    start = zero + 1;
  }
  // Each pair maps the path to the first letter of its status; a trailing unpaired field is
  // ignored.
  for (size_t i = 0; i + 1 < fields.size(); i += 2) found.insert({fields[i + 1], fields[i][0]});
  return found;
}

}  // namespace Tarnwell::TestKit
