/*
 * Builds the cloud service base URLs from optional settings overrides, cleaning up the configured
 * origin before the API version path is added.
 */
#include "sources/cloud_endpoints.h"

#include "platform/settings_store.h"

namespace Tarnwell {
namespace {

std::string Endpoint(const char* key, const char* fallback, const char* versionPath) {
  std::string origin = SettingsStore::Instance().Get(key).value_or("");
  while (!origin.empty() && origin.back() == '/') origin.pop_back();
  if (origin.empty()) origin = fallback;
  return origin + versionPath;
}

}  // namespace

std::string DropboxApiBaseUrl() { return Endpoint("Dropbox/ApiEndpoint", "https://api.dropboxapi.com", "/2"); }

std::string DropboxContentBaseUrl() {
  return Endpoint("Dropbox/ContentEndpoint", "https://content.dropboxapi.com", "/2");
}

std::string GraphApiBaseUrl() { return Endpoint("OneDrive/GraphEndpoint", "https://graph.microsoft.com", "/v1.0"); }

}  // namespace Tarnwell
