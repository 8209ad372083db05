/*
 * Resolves a PROPFIND href against the share URL. It first builds an absolute path from whichever
 * of the three href forms it has. It then splits that path and the share's path into decoded
 * segments with dot segments resolved, and returns the segments beyond the share's own. Origins
 * match on scheme and host without regard to case, and on the exact port.
 */
#include "sources/webdav_href.h"

#include <strings.h>

#include <vector>

#include "core/http_client.h"
#include "core/url_encoding.h"

namespace Tarnwell {
namespace {

// A path without query or fragment.
std::string WithoutQuery(const std::string& path) { return path.substr(0, path.find_first_of("?#")); }

// The decoded segments of an absolute path with dot segments removed; nothing when a
// decoded segment could not stand as one name.
std::optional<std::vector<std::string>> ResolvedSegments(const std::string& path) {
  std::vector<std::string> segments;
  size_t start = 0;
  // Using <= handles a path ending in '/', which gives one final empty segment that is skipped. An
  // empty path gives a single empty segment.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string segment = PercentDecode(std::string_view(path).substr(start, slash - start));
    start = slash + 1;
    // A "%2F" or "%00" decoding to '/' or NUL would change the segment structure, so the whole
    // path is rejected.
    if (segment.find_first_of(std::string("/\0", 2)) != std::string::npos) return std::nullopt;
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") {
      // A ".." at the root stays at the root, so "/a/../../b" resolves to [b].
      if (!segments.empty()) segments.pop_back();
      continue;
    }
    segments.push_back(std::move(segment));
  }
  return segments;
}

bool SameOrigin(const ParsedUrl& a, const ParsedUrl& b) {
  return ::strcasecmp(a.scheme.c_str(), b.scheme.c_str()) == 0 && ::strcasecmp(a.host.c_str(), b.host.c_str()) == 0 &&
         a.port == b.port;
}

}  // namespace

std::optional<std::string> DavPathBelowShare(const std::string& href, const std::string& requestUrl,
                                             const std::string& shareUrl) {
  const ParsedUrl share = HttpClient::ParseUrl(shareUrl);
  std::string path;
  if (href.find("://") != std::string::npos) {
    ParsedUrl target = HttpClient::ParseUrl(href);
    if (!SameOrigin(target, share)) return std::nullopt;
    path = target.path;
  } else if (href.starts_with('/')) {
    path = href;
  } else {  // relative to the requested collection
    std::string base = WithoutQuery(HttpClient::ParseUrl(requestUrl).path);
    // Everything after the last '/' of the request path is replaced. With base "/dav/dir/", "x"
    // gives "/dav/dir/x"; with "/dav/dir", it gives "/dav/x".
    path = base.substr(0, base.rfind('/') + 1) + href;
  }
  std::optional<std::vector<std::string>> segments = ResolvedSegments(WithoutQuery(path));
  std::optional<std::vector<std::string>> shareSegments = ResolvedSegments(WithoutQuery(share.path));
  // Segments are compared after decoding, so "%61" matches "a" in the share path.
  if (!segments || !shareSegments || segments->size() < shareSegments->size()) return std::nullopt;
  for (size_t i = 0; i < shareSegments->size(); ++i)
    if ((*segments)[i] != (*shareSegments)[i]) return std::nullopt;
  std::string below;
  // For share [dav] and path [dav, a, b], this gives "a/b"; when the two are equal it gives "".
  for (size_t i = shareSegments->size(); i < segments->size(); ++i) below += (below.empty() ? "" : "/") + (*segments)[i];
  return below;
}

}  // namespace Tarnwell
