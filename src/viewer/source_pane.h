#pragma once
#include <memory>
#include <string>

#include "platform/gui/pane_scroller.h"
#include "viewer/pane_colouring.h"
#include "viewer/model/viewer_inputs.h"

class wxButton;
class wxPanel;
class wxScrolledWindow;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;
class wxWebView;

namespace Tarnwell {

class GutterPanel;

// One source's pane of the N-way viewer. The controls are children of the pane's panel and
// die with the window; the record only points at them.
struct SourcePane {
  wxPanel* panel = nullptr;
  wxStaticText* header = nullptr;       // "Source N[: label]", bold
  wxStaticText* infoLine = nullptr;     // date, size, encoding and line ending
  GutterPanel* gutter = nullptr;        // text mode, every pane but the first
  wxTextCtrl* text = nullptr;           // text mode
  wxStaticBitmap* image = nullptr;      // image mode
  wxStaticText* imageInfo = nullptr;    // image mode: the size line or why nothing shows
  wxScrolledWindow* imageScroller = nullptr;  // image mode
  wxWebView* webView = nullptr;         // HTML and Markdown files, when the toolkit could make one
  bool webSyncBound = false;            // the web view's title changes reach OnWebViewTitleChanged
  bool webNavigationBound = false;      // the web view's navigations reach OnWebViewNavigating
  std::string webPageUrl;               // the address of the page the viewer last put there
  std::string content;                  // the file's bytes exactly as read
  PaneFileState fileState = PaneFileState::Loaded;  // text mode: whether content is the file's
  std::string readError;                // Unreadable: "Cannot read <path>: <reason>"
  wxButton* saveButton = nullptr;       // text mode; enabled while the pane holds unsaved edits
  std::unique_ptr<PaneScroller> scroller;  // text mode: the text control's scroll position
  PaneColouring colouring;              // text mode: the last comparison's colours, put in as lines show
};

}  // namespace Tarnwell
