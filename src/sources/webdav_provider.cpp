/*
 * Implements the WebDAV client. ResolveTarget strips the user information from the share URL and
 * picks the credentials. ListFiles starts a recursive walk that ListCollection carries out with
 * one PROPFIND per collection, and GetFilePath downloads a single file with GET into the cache
 * folder. Walk carries the listing budget and the sets that prevent revisiting a collection or
 * listing a file twice across the recursion. failures_ is cleared when each listing starts and set
 * only when the share itself cannot be listed.
 */
#include "sources/webdav_provider.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "core/base64.h"
#include "core/logger.h"
#include "core/url_encoding.h"
#include "platform/path_checks.h"
#include "sources/listing_failure_text.h"
#include "sources/webdav_href.h"

namespace Tarnwell {
namespace {

constexpr const char* kPropfindBody =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><D:propfind xmlns:D=\"DAV:\"><D:prop><D:resourcetype/>"
    "<D:getcontentlength/><D:getlastmodified/></D:prop></D:propfind>";

std::string BasicAuthorization(const std::string& user, const std::string& password) {
  return "Basic " + Base64Encode(user + ":" + password);
}

std::string WithoutTrailingSlash(std::string url) {
  // Only one trailing slash is removed.
  if (url.ends_with('/')) url.pop_back();
  return url;
}

std::string UrlBelow(const std::string& baseUrl, const std::string& relativePath) {
  return WithoutTrailingSlash(baseUrl) + "/" + PercentEncodePath(relativePath);
}

}  // namespace

WebDavProvider::WebDavProvider(const std::string& userName, const std::string& password)
    : userName_(userName), password_(password) {
  // The header is set once on client_ and copied into every Target.
  if (!userName_.empty()) client_.SetHeader("Authorization", BasicAuthorization(userName_, password_));
}

WebDavProvider::Target WebDavProvider::ResolveTarget(const SourceLocation& location) {
  std::string urlUser, urlPassword;
  // Target holds a copy of client_, so credentials taken from the URL are set on that copy only
  // and never reach client_.
  Target target{RemoveUrlUserInfo(location.location, &urlUser, &urlPassword), client_};
  bool sendsCredentials = !userName_.empty();
  // Credentials given to the constructor take precedence over a user name in the URL.
  if (!sendsCredentials && !urlUser.empty()) {
    target.client.SetHeader("Authorization", BasicAuthorization(urlUser, urlPassword));
    sendsCredentials = true;
  }
  ParsedUrl url = HttpClient::ParseUrl(target.baseUrl);
  if (sendsCredentials && !HttpClient::IsSecureScheme(url.scheme)) {
    // The warning is logged at most once per provider instance, whichever source triggers it.
    std::call_once(plaintextWarning_, [&] {
      Logger::Instance().Warning("WebDAV connection to " + url.host +
                                 " will transmit credentials in plaintext. Use an https:// URL to encrypt the "
                                 "connection.");
    });
  }
  return target;
}

std::vector<FileInfo> WebDavProvider::ListFiles(const SourceLocation& location, ProgressCallback progress,
                                                const ScanOptions& options) {
  if (progress) progress("Connecting to WebDAV...", 0);
  Target target = ResolveTarget(location);
  Walk walk{ListingBudget(options, target.baseUrl), {}, {}, {}};
  // Clearing this first makes a successful listing report an empty reason.
  failures_.Set(location, "");
  ListCollection(target, "", 0, walk, progress, location);
  if (walk.budget.ReportIfStopped(progress, "WebDAV")) return {};
  if (progress) progress("Done", 100);
  return std::move(walk.files);
}

void WebDavProvider::ListCollection(const Target& target, const std::string& relativePrefix, int depth, Walk& walk,
                                    const ProgressCallback& progress, const SourceLocation& location) {
  // The visited check runs before the budget check, so a repeated collection costs no request.
  if (!walk.visitedCollections.insert(relativePrefix).second || !walk.budget.MayRequest()) return;
  // The share URL is requested as given, while sub-collections always get a trailing '/'.
  const std::string url = relativePrefix.empty() ? target.baseUrl : UrlBelow(target.baseUrl, relativePrefix) + "/";

  // A copy is made so the Depth and Content-Type headers do not stay on target.client, which the
  // walk shares.
  HttpClient client = target.client;
  client.SetHeader("Depth", "1");
  client.SetHeader("Content-Type", "application/xml");
  HttpResponse response = client.Propfind(url, kPropfindBody);
  if (response.statusCode < 200 || response.statusCode > 299) {
    std::string failure = "WebDAV PROPFIND failed: HTTP " + std::to_string(response.statusCode);
    if (!response.error.empty()) failure += " (" + response.error + ")";
    Logger::Instance().Warning(failure);
    // Only a failure at the share itself is reported and recorded; a failed sub-collection simply
    // adds nothing.
    if (relativePrefix.empty()) {
      if (progress) progress(failure, 0);
      failures_.Set(location, HttpListingFailure(response, "share not found"));
    }
    return;
  }
  std::vector<DavEntry> entries;
  try {
    entries = ParseMultistatus(response.body);
  } catch (const std::exception& e) {
    Logger::Instance().Warning("WebDAV: unreadable PROPFIND answer for " + url + ": " + e.what());
    if (relativePrefix.empty()) failures_.Set(location, "unreadable answer from the server");
    return;
  }

  const std::string childPrefix = relativePrefix.empty() ? "" : relativePrefix + "/";
  for (const DavEntry& entry : entries) {
    std::optional<std::string> relativePath = DavPathBelowShare(entry.href, url, target.baseUrl);
    // With prefix "a/b", the href "a" gives "a/b/".starts_with("a/"), so it is an ancestor, and
    // "a/b" itself also matches. At the root the prefix is "", so only "" is skipped.
    if (relativePath && (relativePath->empty() || (relativePrefix + "/").starts_with(*relativePath + "/")))
      continue;  // the collection itself or one of its ancestors
    if (!relativePath || !relativePath->starts_with(childPrefix)) {
      Logger::Instance().Warning("WebDAV: skipped " + entry.href + ": it lies outside " + url);
      continue;
    }
    // When the count runs out, this level returns, and the callers above stop through the Stopped
    // check after their recursive call.
    if (!walk.budget.Count()) return;
    if (entry.isCollection) {
      // The share is at depth 0, so the deepest collection walked is at depth 64.
      if (depth + 1 > kMaxWalkDepth) {
        Logger::Instance().Warning("WebDAV: " + UrlBelow(target.baseUrl, *relativePath) + " lies more than " +
                                   std::to_string(kMaxWalkDepth) + " folders deep and is not listed");
        continue;
      }
      ListCollection(target, *relativePath, depth + 1, walk, progress, location);
      if (walk.budget.Stopped()) return;
      continue;
    }
    // A file reached twice, for example through ".." hrefs in different collections, is listed
    // once.
    if (!walk.listedFiles.insert(*relativePath).second) continue;
    FileInfo file;
    // For a top-level file, rfind gives npos and npos + 1 wraps to 0, so the name is the whole
    // path.
    file.name = relativePath->substr(relativePath->rfind('/') + 1);
    file.relativePath = *relativePath;
    file.size = entry.size;
    walk.files.push_back(std::move(file));
  }
}

std::string WebDavProvider::BuildFileUrl(const SourceLocation& location, const std::string& relativePath) {
  std::string user, password;
  // The user information is extracted only to remove it; the credentials come from the Target.
  return UrlBelow(RemoveUrlUserInfo(location.location, &user, &password), relativePath);
}

std::string WebDavProvider::GetFilePath(const SourceLocation& location, const std::string& relativePath) {
  if (!IsPlainRelativePath(relativePath)) return {};
  std::string folder = cacheDir_.Path();
  if (folder.empty()) {
    Logger::Instance().Error("WebDAV: cannot create a download folder for " + relativePath);
    return {};
  }
  std::string local = JoinPath(folder, relativePath);
  std::error_code ec;
  // A failed directory creation is not acted on here; ec is checked together with the download
  // below.
  std::filesystem::create_directories(std::filesystem::path(local).parent_path(), ec);
  // Each download resolves the target again, which may log the one-time plaintext warning.
  Target target = ResolveTarget(location);
  std::string url = BuildFileUrl(location, relativePath);
  if (ec || !target.client.DownloadToFile(url, local)) {
    Logger::Instance().Warning("WebDAV GET failed: " + url);
    return {};
  }
  return local;
}

}  // namespace Tarnwell
