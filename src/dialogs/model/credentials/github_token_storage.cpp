/*
 * Keeps the GitHub token in the roaming app-data folder, protected through a UserSecretStore built
 * with "github_token", with a plain file's first line read only as a fallback. Saving writes the
 * protected file before dropping the plain one; deleting removes both files and makes the store
 * forget the token.
 */
#include "dialogs/model/credentials/github_token_storage.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/atomic_file.h"
#include "platform/desktop/user_secret_store.h"
#include "platform/file_mode.h"
#include "platform/user_folders.h"

namespace Tarnwell {
namespace {

const UserSecretStore& TokenStore() {
  // Built once on first use and shared by every call.
  static const UserSecretStore store("github_token");
  return store;
}

// 1: the path names something, 0: nothing, -1: cannot be told.
int Exists(const std::string& path) {
  struct stat st;
  // lstat does not follow a link, so a dangling symlink still counts as present.
  if (::lstat(path.c_str(), &st) == 0) return 1;
  return errno == ENOENT ? 0 : -1;
}

// True when the file was removed or was already absent.
bool RemoveIfPresent(const std::string& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

}  // namespace

std::string TokenFilePath() { return RoamingAppDataFolder() + "/.github_token"; }

std::string PlainTokenFilePath() { return RoamingAppDataFolder() + "/github_token.txt"; }

bool HasSavedToken() { return Exists(TokenFilePath()) == 1 || Exists(PlainTokenFilePath()) == 1; }

std::string LoadSavedToken() {
  std::string content;
  // Any answer but 0, including -1, reads the protected file and never falls back to the plain
  // one.
  if (Exists(TokenFilePath()) != 0) {
    if (!ReadOwnedFileBytes(TokenFilePath(), content)) return std::string();
    return TokenStore().Unprotect(content).value_or(std::string());
  }
  if (!ReadOwnedFileBytes(PlainTokenFilePath(), content)) return std::string();
  return content.substr(0, content.find('\n'));
}

bool SaveToken(const std::string& token) {
  if (!EnsurePrivateFolder(RoamingAppDataFolder())) return false;
  const std::optional<std::string> blob = TokenStore().Protect(token);
  if (!blob) return false;
  // A new file of mode 0600 replaces whatever is there; a link there is replaced, not followed.
  if (!WritePrivateFileAtomically(TokenFilePath(), *blob)) return false;
  RemoveIfPresent(PlainTokenFilePath());
  return true;
}

bool DeleteSavedToken() {
  // Both removals run before their results are combined, so a failure on the first does not skip
  // the second.
  const bool protectedGone = RemoveIfPresent(TokenFilePath());
  const bool plainGone = RemoveIfPresent(PlainTokenFilePath());
  TokenStore().Forget();
  return protectedGone && plainGone;
}

}  // namespace Tarnwell
