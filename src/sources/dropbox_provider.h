#pragma once
#include <string>
#include <vector>

#include "core/http_client.h"
#include "core/json_value.h"
#include "records/source_provider.h"
#include "sources/provider_adapter.h"
#include "sources/listing_failures.h"
#include "sources/remote_file_cache.h"

namespace Tarnwell {

// Reads a Dropbox folder (type DROPBOX) through the Dropbox API v2: the listing pages
// through "/files/list_folder" and "/files/list_folder/continue" (recursive, at most 2000
// entries a page); a file is fetched with the content call "/files/download". Both base
// URLs are settings (sources/cloud_endpoints.h). Every request carries
// "Authorization: Bearer <token>" when the token is not empty.
class DropboxProvider {
 public:
  static constexpr const char* kName = "Dropbox";  // the adapter's GetName

  explicit DropboxProvider(const std::string& accessToken);

  // The files below `location` ("/" or empty: the whole Dropbox). relativePath is the
  // entry's "path_display" (its "path_lower" when the service sent none) without the listing
  // root's components and the leading '/'; downloads ask for the same path; name
  // is its last component; size the entry's "size". Folder and deleted entries are left out.
  // No token: the warning "DropboxProvider: no access token set", an empty list, no
  // progress. Progress: "Connecting to Dropbox..." at 0, "Done" at 100. A failing first
  // call logs "Dropbox list_folder failed: " + status and returns an empty list without
  // "Done"; a failing continuation, or a page without a cursor, ends paging with the entries
  // found so far.
  // The walk ends with an empty list once the options' cancel flag is set or past
  // "Remote/MaxListedEntries" entries (then reported at 0).
  std::vector<FileInfo> ListFiles(const SourceLocation& location, ProgressCallback progress,
                                  const ScanOptions& options = ScanOptions());

  // A local copy of relativePath, downloaded anew by every call into this instance's cache
  // folder (written atomically), or empty: without a log line for an empty or rooted path or
  // one with a ".." component (no request is sent), after "Dropbox download failed: " + the
  // Dropbox path otherwise. The request carries its own "Dropbox-API-Arg" (ASCII-only JSON),
  // so calls on several threads at once never see each other's arguments.
  std::string GetFilePath(const SourceLocation& location, const std::string& relativePath);
  // Why the last ListFiles of location found nothing because it could not be listed; empty
  // when it was listed.
  std::string ListingFailure(const SourceLocation& location) const { return failures_.Of(location); }

 private:
  // POSTs the JSON body to the API base URL + endpointPath.
  HttpResponse PostRpc(const std::string& endpointPath, const std::string& body);
  // Appends the file entries of one list_folder page.
  static void ParseEntries(const std::string& root, const JsonValue& page, std::vector<FileInfo>& out);

  HttpClient rpcClient_;      // the listing's calls
  HttpClient contentClient_;  // copied for each download, which adds its argument header
  const std::string accessToken_;
  const std::string apiBaseUrl_;
  const std::string contentBaseUrl_;
  RemoteFileCache cache_{"twl_dropbox_cache_"};
  ListingFailures failures_;
};

// The provider of Dropbox sources.
using DropboxAdapter = ProviderAdapter<DropboxProvider>;

}  // namespace Tarnwell
