/*
 * Decides during libcurl's connect whether an SFTP server's host key is trusted. Install points
 * the handle at the known-hosts file and registers CheckKey with this object as its data; CheckKey
 * takes libcurl's own match result, records a verdict and consults Tarnwell's own list when the
 * file has no entry. After a refusal, RefusalText turns the verdict into a message and UnknownKey
 * holds an unlisted key.
 */
#include "sources/sftp_host_key_check.h"

#include <unistd.h>

#include <utility>

#include "platform/settings_store.h"
#include "platform/user_folders.h"

namespace Tarnwell {

std::string SftpKnownHostsFile() {
  std::optional<std::string> configured = SettingsStore::Instance().Get("SftpKnownHostsFile");
  if (configured && !configured->empty()) return *configured;
  std::string home = HomeFolder();
  return home.empty() ? std::string() : home + "/.ssh/known_hosts";
}

// server_ reads host_, not the moved-from host; this holds because host_ is declared before
// server_.
SftpHostKeyCheck::SftpHostKeyCheck(std::string knownHostsFile, std::string host, int32_t port)
    : knownHostsFile_(std::move(knownHostsFile)),
      host_(std::move(host)),
      port_(port),
      server_(host_ + ":" + std::to_string(port)) {}

bool SftpHostKeyCheck::Install(CURL* handle) {
  if (knownHostsFile_.empty()) return false;
  // The && chain stops at the first refused option, leaving the later ones unset.
  return curl_easy_setopt(handle, CURLOPT_SSH_KNOWNHOSTS, knownHostsFile_.c_str()) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_SSH_KEYFUNCTION, &SftpHostKeyCheck::CheckKey) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_SSH_KEYDATA, this) == CURLE_OK;
}

int SftpHostKeyCheck::CheckKey(CURL*, const curl_khkey*, const curl_khkey* found, curl_khmatch match, void* check) {
  auto* self = static_cast<SftpHostKeyCheck*>(check);
  if (match == CURLKHMATCH_OK) {
    self->verdict_ = Verdict::Accepted;
    return CURLKHSTAT_FINE;
  }
  // A mismatch with the known-hosts file is refused at once, without consulting Tarnwell's own
  // list.
  if (match == CURLKHMATCH_MISMATCH) {
    self->verdict_ = Verdict::Changed;
    return CURLKHSTAT_REJECT;
  }
  // Set before any early return, so a key that cannot be read, or is listed nowhere, reports as
  // not known.
  self->verdict_ = Verdict::Unknown;
  // The offered key arrives raw (len > 0); a key without length is no key to trust.
  std::optional<SftpHostKey> offered;
  if (found != nullptr && found->key != nullptr && found->len > 0) {
    offered = HostKeyOfBlob(self->host_, self->port_, std::string(found->key, found->len));
  }
  if (!offered) return CURLKHSTAT_REJECT;
  switch (CheckOwnKnownHosts(*offered)) {
    case OwnHostKeyVerdict::Trusted:
      self->verdict_ = Verdict::Accepted;
      return CURLKHSTAT_FINE;
    case OwnHostKeyVerdict::Changed:
      self->verdict_ = Verdict::ChangedFromTrusted;
      return CURLKHSTAT_REJECT;
    case OwnHostKeyVerdict::Unlisted:
      self->unknownKey_ = std::move(offered);
      return CURLKHSTAT_REJECT;
  }
  // Reached only for a value outside the enumeration, which is refused.
  return CURLKHSTAT_REJECT;
}

std::string SftpHostKeyCheck::RefusalText() const {
  const std::string prefix = "FtpConnection: SFTP host key of " + server_;
  const std::string refused = "; connection refused";
  switch (verdict_) {
    case Verdict::Changed:
      return prefix + " does not match the known-hosts file " + knownHostsFile_ + " (the server's key has changed)" +
             refused;
    case Verdict::ChangedFromTrusted:
      return prefix + " does not match the key trusted in " + TarnwellKnownHostsFile() +
             " (the server's key has changed)" + refused;
    case Verdict::Unknown:
      // Tells an unreadable known-hosts file apart from a key that is simply not listed in it.
      if (::access(knownHostsFile_.c_str(), R_OK) != 0)
        return prefix + " cannot be checked: the known-hosts file " + knownHostsFile_ + " cannot be read" + refused;
      return prefix + " is not in the known-hosts file " + knownHostsFile_ + refused;
    case Verdict::NotChecked:
    case Verdict::Accepted:
      break;
  }
  return std::string();
}

}  // namespace Tarnwell
