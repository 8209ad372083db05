#pragma once
#include <string>
#include <vector>

#include "core/http_client.h"
#include "records/source_provider.h"
#include "sources/listing_budget.h"
#include "sources/provider_adapter.h"
#include "sources/listing_failures.h"
#include "sources/remote_file_cache.h"

namespace Tarnwell {

// Reads a OneDrive folder (type ONEDRIVE) through the Microsoft Graph drive API with GET
// requests: the folder path is resolved to an item id, the children are listed page by
// page ("@odata.nextLink") and sub-folders by id, depth first; a file is fetched by path.
// Every URL starts with GraphApiBaseUrl() (sources/cloud_endpoints.h), and every request
// carries "Authorization: Bearer <token>" when the token is not empty; a nextLink that does
// not start with that base URL is not followed, so the token goes nowhere else.
class OneDriveProvider {
 public:
  static constexpr const char* kName = "OneDrive";  // the adapter's GetName

  explicit OneDriveProvider(const std::string& accessToken);

  // The files below `location` ("/" or empty: the drive's root): name is the item's
  // "name", relativePath the folder names from the listed folder down and the name, joined
  // by '/', size the item's "size". No token: the warning "OneDriveProvider: no access
  // token", an empty list, no progress. Progress: "Connecting to OneDrive..." at 0, "Done"
  // at 100. A folder that does not resolve: "OneDriveProvider: could not resolve path: " +
  // location, an empty list, no "Done". A failing page ends that folder's listing; the walk
  // goes on elsewhere. Folders deeper than kMaxFolderDepth are skipped with a warning.
  // The walk ends with an empty list once the options' cancel flag is set or past
  // "Remote/MaxListedEntries" entries (then reported at 0).
  std::vector<FileInfo> ListFiles(const SourceLocation& location, ProgressCallback progress,
                                  const ScanOptions& options = ScanOptions());

  // A local copy of relativePath, downloaded anew by every call into this instance's cache
  // folder (written atomically), or empty: without a log line for an empty or rooted path or
  // one with a ".." component (no request is sent), after "OneDrive download failed: " + the
  // item path otherwise. Safe to call from several threads at once.
  std::string GetFilePath(const SourceLocation& location, const std::string& relativePath);
  // Why the last ListFiles of location found nothing because it could not be listed; empty
  // when it was listed.
  std::string ListingFailure(const SourceLocation& location) const { return failures_.Of(location); }

  static constexpr int kMaxFolderDepth = 256;

 private:
  // GET of GraphApiBaseUrl() + apiPath.
  HttpResponse GraphGet(const std::string& apiPath) const;
  // The item id of a folder path; empty when it does not resolve, with the reason in failure.
  std::string ResolvePath(const std::string& folderPath, std::string& failure) const;
  void ListChildren(const std::string& itemId, const std::string& relativePrefix, int depth,
                    std::vector<FileInfo>& out, ListingBudget& budget) const;
  // Whether a nextLink lies below the Graph base URL (scheme, host, port and version path).
  bool IsGraphUrl(const std::string& url) const;

  HttpClient client_;  // its headers never change after construction
  const std::string accessToken_;
  const std::string graphBaseUrl_;
  RemoteFileCache cache_{"twl_onedrive_cache_"};
  ListingFailures failures_;
};

// The provider of OneDrive sources.
using OneDriveAdapter = ProviderAdapter<OneDriveProvider>;

}  // namespace Tarnwell
