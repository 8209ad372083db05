#pragma once
#include <string>
#include <string_view>

namespace Tarnwell {

// Checks for relative paths that come from outside (archives, patches, remote listings,
// snapshot files, user text). Both '/' and '\' count as separators.

// True when path is non-empty, not rooted ("/x", "\x", "C:\x", "C:/x"), and has no ".."
// component. ".." inside a name ("a..b.txt") is fine.
bool IsSafeRelativePath(std::string_view path);

// True when IsSafeRelativePath(path) holds and no component is empty or "." either, so that
// no two different such paths name one local file ("a//b", "a/./b" and "a/b" would).
bool IsPlainRelativePath(std::string_view path);

// True when path starts at a root: "/x", "\x", or a drive letter, a colon and a separator
// ("C:\x", "C:/x"); "a:b.txt" and "C:x.txt" are names.
bool IsRootedPath(std::string_view path);

// True when some component of path is exactly "..".
bool HasParentComponent(std::string_view path);

// path with every '\' turned into '/'.
std::string ToForwardSlashes(std::string_view path);

// True when candidate, with symlinks resolved as far as it exists, lies inside root (also
// resolved). A candidate equal to root counts as inside; nothing is inside an empty root.
bool IsInsideFolder(const std::string& root, const std::string& candidate);

// root + "/" + relative, with no doubled separator.
std::string JoinPath(const std::string& root, const std::string& relative);

}  // namespace Tarnwell
