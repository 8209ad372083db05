#pragma once
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/http_client.h"
#include "platform/on_demand_temp_folder.h"
#include "records/source_provider.h"
#include "sources/listing_budget.h"
#include "sources/listing_failures.h"

namespace Tarnwell {

// One response element of a PROPFIND answer.
struct DavEntry {
  std::string href;           // entity-decoded, still percent-encoded
  bool isCollection = false;  // its resourcetype holds a collection
  int64_t size = 0;           // getcontentlength; 0 when absent or not a number
};

// The WebDAV client of one WebDAV source: lists a share by walking it with one PROPFIND of
// "Depth: 1" per collection and downloads single files with GET, over HTTP Basic
// authentication. The source's `location` is the share URL; a "user:password@" in it is
// never sent or logged as part of the URL, and is used as the credentials when the provider
// was made without a user name. Downloads go to a private temp folder of this instance
// ("twl_webdav_cache_…"), removed with everything in it when the provider is destroyed.
// Listing and downloading may run on several threads at once.
class WebDavProvider {
 public:
  // Collections deeper than this below the share are not walked (a WARNING says where).
  static constexpr int kMaxWalkDepth = 64;

  // A user name (also with an empty password) makes every request carry "Authorization:
  // Basic …"; with an empty user name none is sent, whatever the password.
  WebDavProvider(const std::string& userName, const std::string& password);

  // Every file below the share: name the decoded last href segment, relativePath the decoded
  // segments below the share joined by '/', size from getcontentlength, no time. Progress:
  // "Connecting to WebDAV..." at 0, "Done" at 100. A PROPFIND answered outside 200..299 logs
  // "WebDAV PROPFIND failed: HTTP " + status and that collection adds nothing (for the share
  // itself it is also reported at 0). Over http:// with credentials a plaintext WARNING is
  // logged once. Hrefs are resolved (webdav_href.h); one outside the requested collection is
  // skipped with a WARNING, the collection itself and its ancestors silently; no collection is
  // asked twice and no path listed twice. The walk stops with an empty list when the options'
  // cancel flag is set or past "Remote/MaxListedEntries" (then reported at 0).
  std::vector<FileInfo> ListFiles(const SourceLocation& location, ProgressCallback progress,
                                  const ScanOptions& options = ScanOptions());

  // Downloads relativePath (as listed) again on every call and returns the local copy; a
  // failed GET logs "WebDAV GET failed: " + URL and returns empty, leaving no partial file.
  // A rooted path or one with an empty, "." or ".." component is refused silently.
  std::string GetFilePath(const SourceLocation& location, const std::string& relativePath);
  // Why the last ListFiles of location found nothing because it could not be listed; empty
  // when it was listed.
  std::string ListingFailure(const SourceLocation& location) const { return failures_.Of(location); }

  // The response elements of a multistatus body, in document order. Elements count when
  // their namespace is "DAV:" under any prefix (local names in any letter case); a response
  // without an href is skipped; properties of a propstat whose status is not 2xx are ignored.
  // Throws std::runtime_error for a body that is not well-formed XML.
  static std::vector<DavEntry> ParseMultistatus(const std::string& body);

  // The share URL (without user information and one trailing '/') + "/" + relativePath with
  // each segment percent-encoded.
  static std::string BuildFileUrl(const SourceLocation& location, const std::string& relativePath);

 private:
  // The share URL without user information, and a client carrying the credentials.
  struct Target {
    std::string baseUrl;
    HttpClient client;
  };
  Target ResolveTarget(const SourceLocation& location);

  // What one listing has asked and found so far.
  struct Walk {
    ListingBudget budget;
    std::set<std::string> visitedCollections;  // decoded paths below the share
    std::set<std::string> listedFiles;
    std::vector<FileInfo> files;
  };

  // Lists the collection relativePrefix (decoded, "" for the share) into the walk and walks
  // its sub-collections.
  void ListCollection(const Target& target, const std::string& relativePrefix, int depth, Walk& walk,
                      const ProgressCallback& progress, const SourceLocation& location);

  HttpClient client_;  // carries "Authorization" when a user name was given
  const std::string userName_;
  const std::string password_;
  OnDemandTempFolder cacheDir_{"twl_webdav_cache_"};
  std::once_flag plaintextWarning_;
  ListingFailures failures_;
};

}  // namespace Tarnwell
