#pragma once
#include <map>
#include <string>

namespace Tarnwell {

// What a click on a Markdown link does. Link targets are outside input: they never decide what
// runs, and whatever is launched reaches the launcher as one argument.
struct MarkdownLinkAction {
  enum class Kind {
    OpenUrl,             // an http:// or https:// address, for the browser
    ScrollTo,            // "#anchor" of a heading of this document, at position
    AnchorNotFound,      // "#anchor" without a heading
    OpenViewer,          // a ".md" file that exists: a further viewer on path
    ViewerFileNotFound,  // a ".md" target that names no file at path
    AskToOpenFile,       // an existing regular file that is not executable: ask, then open path
    Refuse,              // anything else (other schemes, executables, "-" targets, no such file)
  };
  Kind kind = Kind::Refuse;
  std::string target;  // the address, the anchor, or the full path
  long position = 0;   // ScrollTo: where the heading's text begins
  bool operator==(const MarkdownLinkAction&) const = default;
};

// The action for target in the document at documentPath, whose headings are headingAnchors.
// Relative paths are taken against the document's folder, with "." and ".." resolved; ".md"
// counts in lower case only and at the very end ("x.MD" and "x.md#part" are other files).
MarkdownLinkAction PlanMarkdownLink(const std::string& target, const std::string& documentPath,
                                    const std::map<std::string, long>& headingAnchors);

// The viewer's message texts.
std::string AnchorNotFoundText(const std::string& anchor);        // "Anchor not found: <anchor>"
std::string MarkdownFileNotFoundText(const std::string& path);    // "File not found: <path>"
std::string LinkNotOpenedText(const std::string& target);         // "Link not opened: <target>"
std::string OpenWithDefaultAppText(const std::string& path);      // "Open <path> with its default application?"

}  // namespace Tarnwell
