#pragma once
#include <string>

namespace Tarnwell {

// Where a source's file lives on GitHub, for committing its edited pane there.
struct GitHubFileContext {
  std::string owner;
  std::string repo;
  std::string branch;
  std::string token;  // an access token; never logged
  std::string path;   // the file's path inside the repository
};

inline constexpr const char* kNoTokenMessage =
    "No GitHub authentication token is set for this source.\n\nSet a token in Settings > GitHub to enable committing.";

// "Update <fileName>": the commit message offered.
std::string DefaultCommitMessage(const std::string& fileName);

// The answer of the message prompt with white space removed at its end.
std::string TrimmedCommitMessage(const std::string& answer);

// "Committed to owner/repo@branch\nFile: path".
std::string CommitSuccessMessage(const GitHubFileContext& context);

}  // namespace Tarnwell
