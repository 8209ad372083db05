#include "sources/dropbox_provider.h"

#include <algorithm>
#include <stdexcept>

#include "core/json_escape.h"
#include "core/json_reader.h"
#include "core/logger.h"
#include "platform/path_checks.h"
#include "sources/cloud_download.h"
#include "sources/cloud_endpoints.h"
#include "sources/listing_budget.h"
#include "sources/listing_failure_text.h"

namespace Tarnwell {
namespace {

// The page's JSON; Null (after a warning) when it is not JSON.
JsonValue ReadPage(const HttpResponse& response) {
  try {
    return ParseJson(response.body);
  } catch (const std::runtime_error& e) {
    Logger::Instance().Warning(std::string("DropboxProvider: unreadable list_folder answer: ") + e.what());
    return {};
  }
}

// The number of path components of a listing root ("/Photos/2020/" has two).
size_t ComponentCount(const std::string& root) {
  size_t count = 0;
  for (size_t i = 0; i < root.size(); ++i)
    if (root[i] != '/' && (i == 0 || root[i - 1] == '/')) ++count;
  return count;
}

// An entry's path below the root. Listed entries lie below the root, so for a path root the
// root's components are dropped by count: the entry's path need not match the root's letters
// byte for byte (the user may have written the root in other letter case, and non-ASCII
// letters change case too). Other roots (empty, "id:…", "ns:…") keep the whole path without
// its leading '/'.
std::string RelativeToRoot(const std::string& root, const std::string& path) {
  size_t start = path.empty() || path[0] != '/' ? 0 : 1;
  if (!root.empty() && root[0] == '/') {
    for (size_t k = ComponentCount(root); k > 0; --k) {
      size_t slash = path.find('/', start);
      if (slash == std::string::npos) return {};
      start = slash + 1;
    }
  }
  return path.substr(start);
}

// The entry's path in the letter case its owner gave it; "path_lower" only when the service
// sent no "path_display".
std::string ShownPathOf(const JsonValue& entry) {
  std::string shown = entry.Get("path_display").AsString();
  return shown.empty() ? entry.Get("path_lower").AsString() : shown;
}

}  // namespace

DropboxProvider::DropboxProvider(const std::string& accessToken)
    : accessToken_(accessToken), apiBaseUrl_(DropboxApiBaseUrl()), contentBaseUrl_(DropboxContentBaseUrl()) {
  if (!accessToken_.empty()) {
    rpcClient_.SetHeader("Authorization", "Bearer " + accessToken_);
    contentClient_.SetHeader("Authorization", "Bearer " + accessToken_);
  }
}

HttpResponse DropboxProvider::PostRpc(const std::string& endpointPath, const std::string& body) {
  return rpcClient_.PostJson(apiBaseUrl_ + endpointPath, body);
}

void DropboxProvider::ParseEntries(const std::string& root, const JsonValue& page, std::vector<FileInfo>& out) {
  for (const JsonValue& entry : page.Get("entries").items) {
    if (entry.Get(".tag").AsString() != "file") continue;
    std::string relativePath = RelativeToRoot(root, ShownPathOf(entry));
    if (relativePath.empty()) continue;
    FileInfo file;
    file.name = relativePath.substr(relativePath.rfind('/') + 1);
    file.relativePath = std::move(relativePath);
    file.size = std::max<int64_t>(0, entry.Get("size").AsInt64());
    out.push_back(std::move(file));
  }
}

std::vector<FileInfo> DropboxProvider::ListFiles(const SourceLocation& location, ProgressCallback progress,
                                                 const ScanOptions& options) {
  failures_.Set(location, "");
  if (accessToken_.empty()) {
    Logger::Instance().Warning("DropboxProvider: no access token set");
    failures_.Set(location, "no access token");
    return {};
  }
  if (progress) progress("Connecting to Dropbox...", 0);
  const std::string root = location.location == "/" ? std::string() : location.location;
  HttpResponse response =
      PostRpc("/files/list_folder", "{\"path\":" + JsonQuote(root) + ",\"recursive\":true,\"limit\":2000}");
  if (!IsSuccessStatus(response)) {
    std::string message = "Dropbox list_folder failed: " + std::to_string(response.statusCode);
    if (!response.error.empty()) message += " (" + response.error + ")";
    Logger::Instance().Warning(message);
    // A missing folder is a 409 whose error_summary starts "path/not_found".
    const bool missing = response.statusCode == 409 && response.body.find("not_found") != std::string::npos;
    failures_.Set(location, missing ? "folder not found" : HttpListingFailure(response, "folder not found"));
    return {};
  }
  std::vector<FileInfo> files;
  std::string previousCursor;
  ListingBudget budget(options, "Dropbox " + (root.empty() ? std::string("/") : root));
  for (;;) {
    JsonValue page = ReadPage(response);
    const size_t before = files.size();
    ParseEntries(root, page, files);
    if (!budget.Count(static_cast<int64_t>(files.size() - before) + 1) || !budget.MayRequest()) break;
    const JsonValue& hasMore = page.Get("has_more");
    std::string cursor = page.Get("cursor").AsString();
    // A cursor that comes back unchanged would page forever.
    if (hasMore.kind != JsonKind::Bool || !hasMore.boolValue || cursor.empty() || cursor == previousCursor) break;
    response = PostRpc("/files/list_folder/continue", "{\"cursor\":" + JsonQuote(cursor) + "}");
    if (!IsSuccessStatus(response)) break;
    previousCursor = std::move(cursor);
  }
  if (budget.ReportIfStopped(progress, "DropboxProvider")) return {};
  if (progress) progress("Done", 100);
  return files;
}

std::string DropboxProvider::GetFilePath(const SourceLocation& location, const std::string& relativePath) {
  if (!IsSafeRelativePath(relativePath)) return {};
  std::string folder = location.location;
  if (!folder.empty() && folder.back() == '/') folder.pop_back();
  const std::string dropboxPath = folder + "/" + relativePath;
  const std::string failure = "Dropbox download failed: " + dropboxPath;
  std::string localPath = cache_.PathFor(location.location, relativePath);
  if (localPath.empty()) {
    Logger::Instance().Warning(failure + " (no cache folder)");
    return {};
  }
  HttpClient request = contentClient_;
  request.SetHeader("Dropbox-API-Arg", "{\"path\":\"" + JsonEscapeAscii(dropboxPath) + "\"}");
  // A download sends no Content-Type: the content endpoint refuses application/json.
  return StoreDownload(request.FetchToFile("POST", contentBaseUrl_ + "/files/download", "", localPath), localPath,
                       failure);
}

}  // namespace Tarnwell
