/*
 * Builds the token help link on the host from the setting, using the default when the setting is
 * missing or empty, and dropping trailing slashes so that exactly one '/' joins host and path.
 */
#include "dialogs/model/github_docs_url.h"

#include "platform/settings_store.h"

namespace Tarnwell {

std::string GitHubTokenHelpUrl() {
  std::string host = SettingsStore::Instance().Get(kGitHubDocsUrlSetting).value_or(kDefaultGitHubDocsUrl);
  if (host.empty()) host = kDefaultGitHubDocsUrl;
  while (host.ends_with('/')) host.pop_back();
  return host + "/en/authentication/keeping-your-account-and-data-secure/creating-a-personal-access-token";
}

}  // namespace Tarnwell
