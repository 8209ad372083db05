#pragma once
#include <wx/dialog.h>

#include <memory>
#include <string>

#include "tools/model/markdown_viewer_model.h"

class wxMouseEvent;
class wxTextCtrl;
class wxTextUrlEvent;

namespace Tarnwell {

class Launcher;
struct MarkdownLinkAction;

// A modeless viewer of one Markdown file, shown as styled read-only text (fenced code blocks,
// headings of levels 1 to 3, bold spans and inline links), whose links can be followed:
// http(s) addresses go to the browser, "#anchor" scrolls to a heading, a ".md" file (resolved
// against the displayed file's folder) opens a further viewer with this one as parent, an
// existing local file that is not executable opens with its default application after a Yes/No
// question ("Open Link"); everything else is refused with "Link not opened: <target>"
// ("Navigation Error"). Addresses the control detects in plain text open on a left click.
//
// Create it on the heap and Show it; it destroys itself when closed (the "Close" button,
// wxID_CLOSE, Escape or the close box), so an owner that keeps a pointer to it (the main
// window's documentation viewer) holds it as a wxWeakRef, which goes null then, or clears its
// pointer on the viewer's wxEVT_DESTROY.
class MarkdownViewerDialog : public wxDialog {
 public:
  // A viewer titled title on the file at filePath (UTF-8 bytes), loaded and rendered before the
  // constructor returns; a file that cannot be read shows a one-line message instead. launcher
  // opens addresses and files (the desktop's opener when null); further viewers share it.
  MarkdownViewerDialog(wxWindow* parent, const std::string& title, const std::string& filePath,
                       std::shared_ptr<Launcher> launcher = nullptr);
  ~MarkdownViewerDialog() override;

  // Shows text rendered; positions of links and anchors refer to it.
  void RenderMarkdown(const std::string& text);
  // The anchor a heading's text gives: "Getting Started: Step 1 (Setup)" ->
  // "getting-started-step-1-setup".
  static std::string MakeAnchor(const std::string& heading) { return MarkdownViewerModel::MakeAnchor(heading); }

 private:
  void OnTextLeftDown(wxMouseEvent& event);
  void OnUrlClicked(wxTextUrlEvent& event);
  void FollowLink(const MarkdownLinkAction& action);

  wxTextCtrl* textCtrl = nullptr;
  MarkdownViewerModel model;  // the rendered text with its linkTargets and headingAnchors
  std::string documentPath;
  std::shared_ptr<Launcher> launcher;
};

}  // namespace Tarnwell
