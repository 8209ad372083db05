/*
 * Lists a OneDrive folder through the Graph API and downloads single files into a local cache.
 * ListFiles first clears the source's recorded failure and resolves the folder path to an item id.
 * ListChildren then walks children page by page and recursively, under a ListingBudget shared
 * across the whole walk. A failure to resolve is kept in failures_ as a reason a user can read.
 * GetFilePath builds a content URL relative to the drive root and passes the fetched file to
 * StoreDownload.
 */
#include "sources/onedrive_provider.h"

#include <strings.h>

#include <algorithm>
#include <stdexcept>

#include "core/json_reader.h"
#include "core/logger.h"
#include "core/url_encoding.h"
#include "platform/path_checks.h"
#include "sources/cloud_download.h"
#include "sources/cloud_endpoints.h"
#include "sources/listing_failure_text.h"

namespace Tarnwell {
namespace {

// The answer's JSON; Null when it is not JSON (after a warning naming what was asked).
JsonValue ReadAnswer(const HttpResponse& response, const std::string& what) {
  // Only std::runtime_error from the parser is caught here; any other exception reaches the
  // caller.
  try {
    return ParseJson(response.body);
  } catch (const std::runtime_error& e) {
    Logger::Instance().Warning("OneDriveProvider: unreadable answer for " + what + ": " + e.what());
    return {};
  }
}

}  // namespace

OneDriveProvider::OneDriveProvider(const std::string& accessToken)
    : accessToken_(accessToken), graphBaseUrl_(GraphApiBaseUrl()) {
  // With an empty token no header is set, and ListFiles then refuses to list before sending any
  // request.
  if (!accessToken_.empty()) client_.SetHeader("Authorization", "Bearer " + accessToken_);
}

HttpResponse OneDriveProvider::GraphGet(const std::string& apiPath) const { return client_.Get(graphBaseUrl_ + apiPath); }

bool OneDriveProvider::IsGraphUrl(const std::string& url) const {
  // The base ends with the version path, so what follows the prefix cannot change the host.
  const std::string prefix = graphBaseUrl_ + "/";
  // A URL that is only the prefix fails the length test. The comparison ignores case, so a host
  // written in another case still matches.
  return url.size() > prefix.size() && ::strncasecmp(url.c_str(), prefix.c_str(), prefix.size()) == 0;
}

std::string OneDriveProvider::ResolvePath(const std::string& folderPath, std::string& failure) const {
  // An empty path or "/" addresses the drive root; any other path uses the root:<path> form,
  // percent-encoded.
  std::string apiPath = folderPath.empty() || folderPath == "/" ? "/me/drive/root"
                                                                : "/me/drive/root:" + PercentEncodePath(folderPath);
  HttpResponse response = GraphGet(apiPath);
  if (!IsSuccessStatus(response)) {
    // A 404 here reads "folder not found (HTTP 404)".
    failure = HttpListingFailure(response, "folder not found");
    return {};
  }
  std::string id = ReadAnswer(response, folderPath).Get("id").AsString();
  // A success answer without an id still fails, for example when its JSON could not be read. The
  // reason is set because ListFiles tests only for an empty id.
  if (id.empty()) failure = "unreadable answer from OneDrive";
  return id;
}

void OneDriveProvider::ListChildren(const std::string& itemId, const std::string& relativePrefix, int depth,
                                    std::vector<FileInfo>& out, ListingBudget& budget) const {
  std::string url = graphBaseUrl_ + "/me/drive/items/" + PercentEncode(itemId) + "/children";
  for (;;) {
    // This is checked before every page request, so a cancel or the cap stops paging as well as
    // the descent into subfolders.
    if (!budget.MayRequest()) return;
    HttpResponse response = client_.Get(url);
    // A failed page ends this folder quietly: files already collected are kept, and no failure is
    // recorded.
    if (!IsSuccessStatus(response)) return;
    JsonValue page = ReadAnswer(response, relativePrefix.empty() ? "/" : relativePrefix);
    for (const JsonValue& item : page.Get("value").items) {
      std::string id = item.Get("id").AsString();
      std::string name = item.Get("name").AsString();
      if (id.empty() || name.empty()) continue;
      // Folders count as well, so a tree of endlessly nested empty folders still reaches the cap.
      if (!budget.Count()) return;
      std::string relativePath = relativePrefix.empty() ? name : relativePrefix + "/" + name;
      if (item.Has("folder")) {
        // The resolved folder is depth 0. Were kMaxFolderDepth 3, folders two levels below it
        // would still be listed, but their subfolders would be skipped with a warning.
        if (depth + 1 < kMaxFolderDepth) {
          ListChildren(id, relativePath, depth + 1, out, budget);
          // Passes a stop back up the recursion, so no sibling folders are requested after it.
          if (budget.Stopped()) return;
        } else {
          Logger::Instance().Warning("OneDriveProvider: folder too deep, skipped: " + relativePath);
        }
        continue;
      }
      FileInfo file;
      file.name = name;
      file.relativePath = std::move(relativePath);
      // A negative size is clamped to 0.
      file.size = std::max<int64_t>(0, item.Get("size").AsInt64());
      out.push_back(std::move(file));
    }
    std::string next = page.Get("@odata.nextLink").AsString();
    // Ends paging when there is no next page, or when the link points back at the same page, which
    // would otherwise repeat forever.
    if (next.empty() || next == url) return;
    // Only links under the Graph base are followed, which keeps the Authorization header set on
    // client_ from going to another host.
    if (!IsGraphUrl(next)) {
      Logger::Instance().Warning("OneDriveProvider: nextLink outside " + graphBaseUrl_ + " not followed: " + next);
      return;
    }
    url = std::move(next);
  }
}

std::vector<FileInfo> OneDriveProvider::ListFiles(const SourceLocation& location, ProgressCallback progress,
                                                  const ScanOptions& options) {
  // Cleared first, so a listing that succeeds leaves no stale reason behind.
  failures_.Set(location, "");
  if (accessToken_.empty()) {
    Logger::Instance().Warning("OneDriveProvider: no access token");
    failures_.Set(location, "no access token");
    return {};
  }
  if (progress) progress("Connecting to OneDrive...", 0);
  std::string failure;
  std::string id = ResolvePath(location.location, failure);
  if (id.empty()) {
    Logger::Instance().Warning("OneDriveProvider: could not resolve path: " + location.location + " (" + failure + ")");
    failures_.Set(location, failure);
    return {};
  }
  std::vector<FileInfo> files;
  ListingBudget budget(options, "OneDrive " + location.location);
  ListChildren(id, "", 0, files, budget);
  // A stopped walk returns nothing rather than a partial list. Only a cap stop is reported, and
  // failures_ stays empty either way.
  if (budget.ReportIfStopped(progress, "OneDriveProvider")) return {};
  if (progress) progress("Done", 100);
  return files;
}

std::string OneDriveProvider::GetFilePath(const SourceLocation& location, const std::string& relativePath) {
  // The path is checked before any cache path or URL is built; an empty result means failure.
  if (!IsSafeRelativePath(relativePath)) return {};
  std::string itemPath = location.location;
  // Adds at most one separator: "Docs" with "a/b.txt" gives "Docs/a/b.txt", and "Docs/" gets no
  // extra slash.
  if (!itemPath.empty() && itemPath.back() != '/') itemPath += '/';
  itemPath += relativePath;
  const std::string failure = "OneDrive download failed: " + itemPath;
  std::string localPath = cache_.PathFor(location.location, relativePath);
  if (localPath.empty()) {
    Logger::Instance().Warning(failure + " (no cache folder)");
    return {};
  }
  const std::string url = graphBaseUrl_ + "/me/drive/root:" + PercentEncodePath(itemPath) + ":/content";
  return StoreDownload(client_.FetchToFile("GET", url, "", localPath), localPath, failure);
}

}  // namespace Tarnwell
