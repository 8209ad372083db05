#pragma once
#include <string>

namespace Tarnwell {

// The base URLs of the cloud services, read from the settings store (the settings hold
// scheme, host and optional port, without a path; a trailing '/' is ignored, an empty value
// means the default):
//   "Dropbox/ApiEndpoint"     default "https://api.dropboxapi.com"     -> + "/2"
//   "Dropbox/ContentEndpoint" default "https://content.dropboxapi.com" -> + "/2"
//   "OneDrive/GraphEndpoint"  default "https://graph.microsoft.com"    -> + "/v1.0"
std::string DropboxApiBaseUrl();
std::string DropboxContentBaseUrl();
std::string GraphApiBaseUrl();

}  // namespace Tarnwell
