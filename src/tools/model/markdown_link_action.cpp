/*
 * Decides what a click on a Markdown link target does, looking files up with stat along the way.
 * PlanMarkdownLink tries the cases in a fixed order. Web addresses come first, then in-document
 * anchors looked up in the heading map, then ".md" files resolved against the document's folder.
 * Anything else is refused unless it resolves to an existing regular file with no execute bit. The
 * helpers do prefix, suffix and scheme tests and path resolution; the four text functions build
 * the viewer's messages for the outcomes.
 */
#include "tools/model/markdown_link_action.h"

#include <sys/stat.h>

#include <filesystem>
#include <string_view>

#include "platform/ascii_text.h"
#include "platform/launcher.h"

namespace Tarnwell {
namespace {

using Kind = MarkdownLinkAction::Kind;

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Whether target begins with a URI scheme: a letter, then letters, digits, '+', '-' or '.', then ':'.
bool HasScheme(std::string_view target) {
  if (target.empty() || !IsAsciiLetter(target.front())) return false;
  for (char c : target.substr(1)) {
    if (c == ':') return true;
    if (!IsAsciiAlphanumeric(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return false;
}

// target as a full path: as it is when absolute, else against the document's folder; "." and
// ".." resolved by name.
std::string ResolveAgainstDocument(const std::string& target, const std::string& documentPath) {
  // An empty documentPath makes relative targets resolve against what AbsoluteLaunchPath makes of
  // "." itself, not its parent. For example, document "/docs/a.md" with target "../b.md" gives
  // "/b.md".
  const std::filesystem::path document(AbsoluteLaunchPath(documentPath.empty() ? "." : documentPath));
  const std::filesystem::path folder = documentPath.empty() ? document : document.parent_path();
  // lexically_normal removes "." and ".." by name only, without reading the file system, so
  // symlinks are not followed here; an absolute target replaces folder entirely under operator/.
  return (folder / target).lexically_normal().string();
}

bool IsRegularFile(const std::string& path, mode_t* mode = nullptr) {
  struct stat st {};
  // stat follows symlinks, so a link to a regular file counts as one; a failed stat or any other
  // file type counts as absent.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (mode != nullptr) *mode = st.st_mode;
  return true;
}

}  // namespace

MarkdownLinkAction PlanMarkdownLink(const std::string& target, const std::string& documentPath,
                                    const std::map<std::string, long>& headingAnchors) {
  // Tested first, so an http or https target is never resolved as a path; other schemes fall
  // through to the refusal below.
  if (StartsWith(target, "http://") || StartsWith(target, "https://")) return {Kind::OpenUrl, target};
  if (StartsWith(target, "#")) {
    const std::string anchor = target.substr(1);
    // The anchor is looked up exactly as written after '#', so it only matches when it is already
    // in MakeAnchor's form.
    const auto heading = headingAnchors.find(anchor);
    if (heading == headingAnchors.end()) return {Kind::AnchorNotFound, anchor};
    return {Kind::ScrollTo, anchor, heading->second};
  }
  if (EndsWith(target, ".md")) {
    const std::string path = ResolveAgainstDocument(target, documentPath);
    return {IsRegularFile(path) ? Kind::OpenViewer : Kind::ViewerFileNotFound, path};
  }
  // Other schemes and targets starting with '-' are refused before the file system is consulted.
  if (HasScheme(target) || StartsWith(target, "-")) return {Kind::Refuse, target};
  const std::string path = ResolveAgainstDocument(target, documentPath);
  mode_t mode = 0;
  // Any of the three execute bits refuses the file. The refusal carries the raw target, not the
  // resolved path, while the question to the user carries the resolved path.
  if (!IsRegularFile(path, &mode) || (mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) return {Kind::Refuse, target};
  return {Kind::AskToOpenFile, path};
}

std::string AnchorNotFoundText(const std::string& anchor) { return "Anchor not found: " + anchor; }

std::string MarkdownFileNotFoundText(const std::string& path) { return "File not found: " + path; }

std::string LinkNotOpenedText(const std::string& target) { return "Link not opened: " + target; }

std::string OpenWithDefaultAppText(const std::string& path) {
  return "Open " + path + " with its default application?";
}

}  // namespace Tarnwell
