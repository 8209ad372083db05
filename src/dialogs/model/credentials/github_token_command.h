#pragma once
#include <functional>
#include <string>

namespace Tarnwell {

// What the main window's GitHub token command does with the dialog's answer after OK.
struct GitHubTokenOutcome {
  enum class Box { None, Saved, SaveFailed };
  Box box = Box::None;
  std::string message;  // the box's text and caption, empty for Box::None
  std::string caption;
};

// Save ticked and a token: SaveToken; when that succeeds the token becomes the default GitHub
// token and the panel's (setPanelToken), and the "Success" box follows; when it fails nothing
// else changes and the "Save Failed" box follows. Save ticked without a token: nothing.
// Save not ticked: DeleteSavedToken, and the default and the panel's token become "".
GitHubTokenOutcome ApplyGitHubTokenChoice(const std::string& token, bool saveToken,
                                          const std::function<void(const std::string&)>& setPanelToken);

}  // namespace Tarnwell
