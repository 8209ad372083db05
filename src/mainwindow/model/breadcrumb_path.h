#pragma once
#include <string>
#include <vector>

namespace Tarnwell {

// Path rules of the breadcrumb bar, on text only (nothing here touches the file system). Paths
// are Linux paths: "/" separates components and a leading "/" is the root; there is no volume.

// The segments of a path: "/" first when the path starts with one, then each non-empty component
// in order. A trailing separator adds nothing; an empty path gives no segments.
std::vector<std::string> SplitPath(const std::string& path);

// The path without its last component ("/a/b" → "/a", "/a" → "/"); a path that ends in a separator
// loses only that separator. Empty when there is no parent: at the root, for a single relative name
// and for an empty path.
std::string GetParentPath(const std::string& path);

// The path of segment index of a split path: the segments 0 … index joined by "/", never doubling
// the root's separator. Empty when index is outside the segments.
std::string SegmentPath(const std::vector<std::string>& segments, int index);

}  // namespace Tarnwell
