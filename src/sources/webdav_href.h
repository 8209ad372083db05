#pragma once
#include <optional>
#include <string>

namespace Tarnwell {

// Where an href of a PROPFIND answer points inside a share. The href may be a full URL, an
// absolute path or a path relative to the requested collection; it is resolved as a browser
// would (percent-decoding, "." and ".." segments) and kept only when it names the share's
// own scheme, host and port and lies at or below the share's path.
// The decoded path below the share ("" for the share itself, segments joined by '/'), or
// nothing when the href lies elsewhere or a decoded segment holds '/' or NUL.
std::optional<std::string> DavPathBelowShare(const std::string& href, const std::string& requestUrl,
                                             const std::string& shareUrl);

}  // namespace Tarnwell
