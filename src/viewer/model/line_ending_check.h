#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tarnwell {

// The first pair of panes i < j whose contents are non-empty text (neither binary nor UTF-16),
// differ, and are equal after NormalizeLineEndings; nothing when there is none.
std::optional<std::pair<size_t, size_t>> FindLineEndingOnlyPair(const std::vector<std::string>& contents);

// The sources a fix of the detected pair rewrites: every text content equal to the pair's after
// NormalizeLineEndings, in source order.
std::vector<size_t> SourcesToNormalize(const std::vector<std::string>& contents, std::pair<size_t, size_t> pair);

// Whether every one of sources is a file in a local folder by inLocalFolder (per source; an
// empty list: every file is, a source past its end is not).
bool AllInLocalFolders(const std::vector<size_t>& sources, const std::vector<bool>& inLocalFolder);

// The info line instead of the question when a file to fix is only the program's copy.
inline constexpr const char* kOnlyLocalFilesFixable = "Only files in local folders can be fixed";

// The question shown when a pair is found.
std::string LineEndingDifferenceMessage();

// Rewrites the file at path with every CR LF and lone CR as LF, atomically and keeping its
// mode. False for an empty path or when the file cannot be read or replaced.
bool RewriteWithUnixLineEndings(const std::string& path);

}  // namespace Tarnwell
