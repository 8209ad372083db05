/*
 * Builds the texts of committing a pane to GitHub: the default message, the trimmed prompt answer
 * and the success note.
 */
#include "viewer/model/pane_commit.h"

namespace Tarnwell {

std::string DefaultCommitMessage(const std::string& fileName) { return "Update " + fileName; }

std::string TrimmedCommitMessage(const std::string& answer) {
  // Only the end is trimmed. An answer of nothing but white space finds no position and gives an
  // empty message.
  const size_t end = answer.find_last_not_of(" \t\r\n\f\v");
  return end == std::string::npos ? std::string() : answer.substr(0, end + 1);
}

std::string CommitSuccessMessage(const GitHubFileContext& context) {
  return "Committed to " + context.owner + "/" + context.repo + "@" + context.branch + "\nFile: " + context.path;
}

}  // namespace Tarnwell
