/*
 * Implements the web-page provider. ListFiles fetches the page, extracts its links and fetches
 * each one once, writing successful bodies into the temp folder through StoreCopy and recording
 * link to local path in localPaths_ under mutex_. GetFilePath answers from that map, or fetches
 * and stores on demand when the link has no entry. The reason for an empty listing is kept in
 * failures_ for ListingFailure.
 */
#include "sources/web_file_provider.h"

#include <filesystem>
#include <system_error>

#include "core/http_client.h"
#include "core/logger.h"
#include "core/url_encoding.h"
#include "platform/atomic_file.h"
#include "platform/path_checks.h"
#include "sources/listing_budget.h"
#include "sources/listing_failure_text.h"
#include "sources/web_page_links.h"

namespace Tarnwell {
namespace {

std::string PageUrl(const SourceLocation& source) {
  std::string page = source.location;
  if (!page.empty() && page.back() == '/') page.pop_back();
  return page;
}

bool IsSuccess(const HttpResponse& response) { return response.statusCode >= 200 && response.statusCode <= 299; }

}  // namespace

std::string WebFileProvider::StoreCopy(const std::string& folder, const std::string& relativePath,
                                       const std::string& body) {
  // The path is checked both as text and, after joining, against the folder.
  if (!IsSafeRelativePath(relativePath)) return {};
  std::string target = JoinPath(folder, relativePath);
  if (!IsInsideFolder(folder, target)) return {};
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
  // A failed directory creation and a failed write both give an empty path.
  if (ec || !WriteFileAtomically(target, body)) return {};
  return target;
}

std::vector<FileInfo> WebFileProvider::ListFiles(const SourceLocation& source, const ScanOptions& options,
                                                 ProgressCallback progress) {
  const std::string page = PageUrl(source);
  if (progress) progress("Fetching " + page + "/", 5);
  HttpClient client;
  HttpResponse response = client.Get(page + "/");
  // When neither form answers, the second response replaces the first, so the recorded reason
  // describes the request without the slash.
  if (!IsSuccess(response)) response = client.Get(page);
  // This is set before success is checked, so each listing replaces the reason left by the
  // previous one.
  failures_.Set(source, HttpListingFailure(response, "page not found"));
  if (!IsSuccess(response)) {
    Logger::Instance().Warning("WebFileProvider: cannot fetch " + RemoveUrlUserInfo(page, nullptr, nullptr) + ": " +
                               failures_.Of(source));
    return {};
  }

  const std::vector<std::string> links = ExtractPageLinks(response.body);
  const std::string folder = tempDir_.Path();
  const size_t n = links.size();
  std::vector<FileInfo> files;
  ListingBudget budget(options, page);
  // i counts from 1 so the progress reads i/n. With n = 4 and i = 2 the percentage is 20 + 150/4 =
  // 57 in integer arithmetic.
  for (size_t i = 1; i <= n && budget.MayRequest() && budget.Count(); ++i) {
    const std::string& link = links[i - 1];
    if (progress)
      progress("Fetching " + link + " (" + std::to_string(i) + "/" + std::to_string(n) + ")",
               static_cast<int>(20 + i * 75 / n));
    if (!IsSafeRelativePath(link)) continue;  // would leave the temp folder
    HttpResponse resource = client.Get(page + "/" + link);
    FileInfo file;
    file.relativePath = link;
    // The size is taken even from a failed response, whatever body it carried.
    file.size = static_cast<int64_t>(resource.body.size());
    std::string localPath;
    if (IsSuccess(resource) && !folder.empty()) localPath = StoreCopy(folder, link, resource.body);
    {
      std::lock_guard<std::mutex> guard(mutex_);
      // An entry is kept when the copy was stored, and also, as empty, when the request failed or
      // there is no folder. An empty entry makes GetFilePath give up on that link without fetching
      // it again.
      if (!localPath.empty() || !IsSuccess(resource) || folder.empty())
        localPaths_[link] = localPath;
      else
        localPaths_.erase(link);  // not stored: a later GetFilePath tries again
    }
    files.push_back(std::move(file));
  }
  // A stopped budget discards the files gathered so far, but their localPaths_ entries stay.
  if (budget.ReportIfStopped(progress, "WebFileProvider")) return {};
  if (progress) progress("Fetched " + std::to_string(files.size()) + " resources from " + page, 95);
  return files;
}

std::string WebFileProvider::GetFilePath(const SourceLocation& source, const std::string& relativePath) {
  std::lock_guard<std::mutex> guard(mutex_);
  auto known = localPaths_.find(relativePath);
  if (known != localPaths_.end()) return known->second;
  const std::string folder = tempDir_.Path();
  if (folder.empty()) return {};

  // operator[] creates the entry before any check, so a refused path or failed fetch leaves it
  // empty and later calls return empty at once. The reference stays valid because std::map does
  // not move its nodes.
  std::string& localPath = localPaths_[relativePath];  // empty unless stored below
  // The full path, query included, is requested, but it is stored without the query, so
  // "a.css?v=2" is stored as "a.css".
  const std::string filePart = relativePath.substr(0, relativePath.find('?'));
  if (!IsSafeRelativePath(filePart)) return {};
  HttpResponse response = HttpClient().Get(PageUrl(source) + "/" + relativePath);
  if (IsSuccess(response)) localPath = StoreCopy(folder, filePart, response.body);
  return localPath;
}

}  // namespace Tarnwell
