#pragma once
#include <string>

namespace Tarnwell {

// The one path under which an archive entry is listed, read and cached: the stored path
// with empty and "." components dropped, so "a//b.txt" and "./a/b.txt" both name "a/b.txt".
// Every other byte stays as stored ('\', letter case, ".." components, which callers refuse).
std::string ArchiveEntryKey(const std::string& storedPath);

}  // namespace Tarnwell
