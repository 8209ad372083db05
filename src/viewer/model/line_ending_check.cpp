/*
 * Finds panes whose contents differ only in line endings, and rewrites such files with LF ends.
 * FindLineEndingOnlyPair finds the pair, and SourcesToNormalize widens it to every content with
 * the same normalized text. AllInLocalFolders gates the rewrite, and RewriteWithUnixLineEndings
 * performs it for each path.
 */
#include "viewer/model/line_ending_check.h"

#include "analysis/binary_content.h"
#include "analysis/line_endings.h"
#include "platform/atomic_file.h"
#include "viewer/model/text_format.h"

namespace Tarnwell {
namespace {

bool IsNormalizableText(const std::string& content) {
  // Empty, binary and UTF-16 contents (judged by the detected encoding's name prefix) are never
  // offered for normalizing.
  return !content.empty() && !IsBinaryContent(content) && DetectTextFormat(content).encoding.rfind("UTF-16", 0) != 0;
}

}  // namespace

std::optional<std::pair<size_t, size_t>> FindLineEndingOnlyPair(const std::vector<std::string>& contents) {
  std::vector<std::string> normalized;
  // Every content is normalized once up front, skipped ones included, so normalized[i] lines up
  // with contents[i].
  for (const std::string& content : contents) normalized.push_back(NormalizeLineEndings(content));
  for (size_t i = 0; i < contents.size(); ++i) {
    if (!IsNormalizableText(contents[i])) continue;
    for (size_t j = i + 1; j < contents.size(); ++j)
      if (IsNormalizableText(contents[j]) && contents[i] != contents[j] && normalized[i] == normalized[j])
        return std::make_pair(i, j);
  }
  return std::nullopt;
}

bool AllInLocalFolders(const std::vector<size_t>& sources, const std::vector<bool>& inLocalFolder) {
  // An empty flag list lets every source pass.
  if (inLocalFolder.empty()) return true;
  for (size_t source : sources)
    if (source >= inLocalFolder.size() || !inLocalFolder[source]) return false;
  return true;
}

std::vector<size_t> SourcesToNormalize(const std::vector<std::string>& contents, std::pair<size_t, size_t> pair) {
  // at() throws std::out_of_range when pair.first is past the end of contents.
  const std::string target = NormalizeLineEndings(contents.at(pair.first));
  std::vector<size_t> sources;
  for (size_t i = 0; i < contents.size(); ++i)
    if (IsNormalizableText(contents[i]) && NormalizeLineEndings(contents[i]) == target) sources.push_back(i);
  return sources;
}

std::string LineEndingDifferenceMessage() {
  return "Line Ending Difference Detected!\n"
         "\n"
         "Some files differ only in line endings (CRLF vs LF).\n"
         "\n"
         "The 'Normalize Line Endings' option has been automatically enabled\n"
         "for this view.\n"
         "\n"
         "Would you like to PERMANENTLY FIX the files on disk by converting\n"
         "all to Unix line endings (\\n)? This will make them identical.";
}

bool RewriteWithUnixLineEndings(const std::string& path) {
  if (path.empty()) return false;
  std::string content;
  if (!ReadWholeFileBytes(path, content)) return false;
  return WriteFileAtomically(path, NormalizeLineEndings(content));
}

}  // namespace Tarnwell
