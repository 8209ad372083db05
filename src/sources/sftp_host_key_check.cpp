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

SftpHostKeyCheck::SftpHostKeyCheck(std::string knownHostsFile, std::string server)
    : knownHostsFile_(std::move(knownHostsFile)), server_(std::move(server)) {}

bool SftpHostKeyCheck::Install(CURL* handle) {
  if (knownHostsFile_.empty()) return false;
  return curl_easy_setopt(handle, CURLOPT_SSH_KNOWNHOSTS, knownHostsFile_.c_str()) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_SSH_KEYFUNCTION, &SftpHostKeyCheck::CheckKey) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_SSH_KEYDATA, this) == CURLE_OK;
}

int SftpHostKeyCheck::CheckKey(CURL*, const curl_khkey*, const curl_khkey*, curl_khmatch match, void* check) {
  auto* self = static_cast<SftpHostKeyCheck*>(check);
  if (match == CURLKHMATCH_OK) {
    self->verdict_ = Verdict::Accepted;
    return CURLKHSTAT_FINE;
  }
  self->verdict_ = match == CURLKHMATCH_MISMATCH ? Verdict::Changed : Verdict::Unknown;
  return CURLKHSTAT_REJECT;
}

std::string SftpHostKeyCheck::RefusalText() const {
  const std::string prefix = "FtpConnection: SFTP host key of " + server_;
  const std::string refused = "; connection refused";
  switch (verdict_) {
    case Verdict::Changed:
      return prefix + " does not match the known-hosts file " + knownHostsFile_ +
             " (the server's key has changed)" + refused;
    case Verdict::Unknown:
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
