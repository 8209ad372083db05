#pragma once
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/on_demand_temp_folder.h"
#include "records/source_provider.h"
#include "sources/listing_failures.h"

namespace Tarnwell {

// The provider of web-page sources (type WEB_URL; `location` is the page's URL). It fetches
// the page, takes the same-site resources it links (ExtractPageLinks) and fetches each once,
// one level deep, keeping the bodies in a private temp folder of its own ("twl_web_…"),
// made on first need and removed with everything in it when the provider is destroyed.
// The page URL is `location` without one trailing '/', and is treated as a folder: the
// resource L is fetched from page + "/" + L. A page that cannot be fetched is logged as a
// warning and its reason kept for ListingFailure; a resource that fails is an empty entry.
class WebFileProvider : public ISourceProvider {
 public:
  // One entry per link, relativePath the link (leading '/' removed), size the byte length of
  // whatever body its request returned (0 when none), every other field empty or 0. Links
  // that are rooted or have a ".." component are neither fetched nor listed. A page that
  // answers neither page + "/" nor page with a 2xx status gives an empty list. Of the options
  // only the cancel flag is read: a set flag, or more links than "Remote/MaxListedEntries",
  // ends the listing with an empty list. Progress: "Fetching " + page + "/" at 5, "Fetching " + L + " (i/n)" at
  // 20 + i*75/n, "Fetched k resources from " + page at 95.
  std::vector<FileInfo> ListFiles(const SourceLocation& source, const ScanOptions& options,
                                  ProgressCallback progress) override;

  // The local copy of relativePath: a lookup for what the listing fetched (empty for a
  // resource that failed), else fetched on demand from page + "/" + relativePath and stored
  // under the part before the first '?'. Empty for rooted or ".." paths, failed requests and
  // failed writes; a failed path stays failed for the provider's life. Safe to call from
  // several threads at once.
  std::string GetFilePath(const SourceLocation& source, const std::string& relativePath) override;

  // Why the last ListFiles of source found nothing: "page not found (HTTP 404)", "could not
  // connect", "certificate not trusted", ...; empty when the page was fetched.
  std::string ListingFailure(const SourceLocation& source) override { return failures_.Of(source); }

  bool CanCompareContent() override { return false; }
  std::string GetName() override { return "WebFileProvider"; }

 private:
  // Writes body to the temp folder under relativePath: the local path, or empty when the
  // path would leave the folder or the write fails.
  static std::string StoreCopy(const std::string& folder, const std::string& relativePath, const std::string& body);

  OnDemandTempFolder tempDir_{"twl_web_"};
  std::mutex mutex_;  // guards localPaths_; serialises each fetch-and-store of GetFilePath
  std::map<std::string, std::string> localPaths_;  // link -> local copy; empty: failed for good
  ListingFailures failures_;
};

}  // namespace Tarnwell
