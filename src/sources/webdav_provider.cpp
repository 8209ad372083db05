#include "sources/webdav_provider.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "core/base64.h"
#include "core/logger.h"
#include "core/url_encoding.h"
#include "platform/path_checks.h"

namespace Tarnwell {
namespace {

constexpr const char* kPropfindBody =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><D:propfind xmlns:D=\"DAV:\"><D:prop><D:resourcetype/>"
    "<D:getcontentlength/><D:getlastmodified/></D:prop></D:propfind>";

std::string BasicAuthorization(const std::string& user, const std::string& password) {
  return "Basic " + Base64Encode(user + ":" + password);
}

std::string WithoutTrailingSlash(std::string url) {
  if (url.ends_with('/')) url.pop_back();
  return url;
}

std::string UrlBelow(const std::string& baseUrl, const std::string& relativePath) {
  return WithoutTrailingSlash(baseUrl) + "/" + PercentEncodePath(relativePath);
}

// The path of a URL or of an href (a full URL or an absolute path), without query or fragment.
std::string PathOf(const std::string& urlOrPath) {
  std::string path = urlOrPath.find("://") == std::string::npos ? urlOrPath : HttpClient::ParseUrl(urlOrPath).path;
  return path.substr(0, path.find_first_of("?#"));
}

// The percent-decoded non-empty segments of a path.
std::vector<std::string> DecodedSegments(const std::string& path) {
  std::vector<std::string> segments;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (slash > start) segments.push_back(PercentDecode(path.substr(start, slash - start)));
    start = slash + 1;
  }
  return segments;
}

// A decoded segment that can stand as one name in a relative path.
bool IsUsableName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

}  // namespace

WebDavProvider::WebDavProvider(const std::string& userName, const std::string& password)
    : userName_(userName), password_(password) {
  if (!userName_.empty()) client_.SetHeader("Authorization", BasicAuthorization(userName_, password_));
}

WebDavProvider::Target WebDavProvider::ResolveTarget(const SourceLocation& location) {
  std::string urlUser, urlPassword;
  Target target{RemoveUrlUserInfo(location.location, &urlUser, &urlPassword), client_};
  bool sendsCredentials = !userName_.empty();
  if (!sendsCredentials && !urlUser.empty()) {
    target.client.SetHeader("Authorization", BasicAuthorization(urlUser, urlPassword));
    sendsCredentials = true;
  }
  ParsedUrl url = HttpClient::ParseUrl(target.baseUrl);
  if (sendsCredentials && !HttpClient::IsSecureScheme(url.scheme)) {
    std::call_once(plaintextWarning_, [&] {
      Logger::Instance().Warning("WebDAV connection to " + url.host +
                                 " will transmit credentials in plaintext. Use an https:// URL to encrypt the "
                                 "connection.");
    });
  }
  return target;
}

std::vector<FileInfo> WebDavProvider::ListFiles(const SourceLocation& location, ProgressCallback progress) {
  std::vector<FileInfo> files;
  if (progress) progress("Connecting to WebDAV...", 0);
  Target target = ResolveTarget(location);
  std::set<std::string> visited;
  ListCollection(target, "", 0, visited, files, progress);
  if (progress) progress("Done", 100);
  return files;
}

void WebDavProvider::ListCollection(const Target& target, const std::string& relativePrefix, int depth,
                                    std::set<std::string>& visited, std::vector<FileInfo>& out,
                                    const ProgressCallback& progress) {
  const std::string url = relativePrefix.empty() ? target.baseUrl : UrlBelow(target.baseUrl, relativePrefix) + "/";
  if (!visited.insert(WithoutTrailingSlash(url)).second) return;

  HttpClient client = target.client;
  client.SetHeader("Depth", "1");
  client.SetHeader("Content-Type", "application/xml");
  HttpResponse response = client.Propfind(url, kPropfindBody);
  if (response.statusCode < 200 || response.statusCode > 299) {
    std::string failure = "WebDAV PROPFIND failed: HTTP " + std::to_string(response.statusCode);
    Logger::Instance().Warning(failure);
    if (relativePrefix.empty() && progress) progress(failure, 0);
    return;
  }
  std::vector<DavEntry> entries;
  try {
    entries = ParseMultistatus(response.body);
  } catch (const std::exception& e) {
    Logger::Instance().Warning("WebDAV: unreadable PROPFIND answer for " + url + ": " + e.what());
    return;
  }

  const std::vector<std::string> requested = DecodedSegments(PathOf(url));
  for (const DavEntry& entry : entries) {
    std::vector<std::string> segments = DecodedSegments(PathOf(entry.href));
    if (segments.empty() || segments == requested) continue;  // the collection itself
    const std::string& name = segments.back();
    if (!IsUsableName(name)) continue;
    const std::string relativePath = relativePrefix.empty() ? name : relativePrefix + "/" + name;
    if (entry.isCollection) {
      if (depth + 1 > kMaxWalkDepth) {
        Logger::Instance().Warning("WebDAV: " + UrlBelow(target.baseUrl, relativePath) + " lies more than " +
                                   std::to_string(kMaxWalkDepth) + " folders deep and is not listed");
        continue;
      }
      ListCollection(target, relativePath, depth + 1, visited, out, progress);
      continue;
    }
    FileInfo file;
    file.name = name;
    file.relativePath = relativePath;
    file.size = entry.size;
    out.push_back(std::move(file));
  }
}

std::string WebDavProvider::BuildFileUrl(const SourceLocation& location, const std::string& relativePath) {
  std::string user, password;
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
  std::filesystem::create_directories(std::filesystem::path(local).parent_path(), ec);
  Target target = ResolveTarget(location);
  std::string url = BuildFileUrl(location, relativePath);
  if (ec || !target.client.DownloadToFile(url, local)) {
    Logger::Instance().Warning("WebDAV GET failed: " + url);
    return {};
  }
  return local;
}

}  // namespace Tarnwell
