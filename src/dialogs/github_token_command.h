#pragma once
#include <functional>
#include <string>

class wxWindow;

namespace Tarnwell {

// The main window's GitHub token command: shows GitHubAuthDialog over parent with the stored
// token and whether one is stored; after OK stores or forgets the token, makes it the default
// GitHub token and hands it to setPanelToken (the input panel's SetGitHubToken), and reports a
// save in a "Success" or "Save Failed" box. Cancel changes nothing.
void RunGitHubTokenCommand(wxWindow* parent, const std::function<void(const std::string&)>& setPanelToken);

}  // namespace Tarnwell
