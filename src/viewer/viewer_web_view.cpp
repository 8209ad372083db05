// The viewer's Web View and Markdown modes: every source's page in its pane's web view, the
// Markdown pages' links, and the pages scrolling together.
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

#include "core/logger.h"
#include "platform/gui/text_edge.h"
#include "platform/gui/web_view_scripting.h"
#include "viewer/gutter_panel.h"
#include "viewer/location_pane.h"
#include "viewer/model/markdown_page.h"
#include "viewer/model/pane_loading.h"
#include "viewer/model/web_view_scripts.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {

// A pane switches to its web view only if it has one; a pane without one keeps its text and gutter
// even in web mode. The location pane hides for web mode either way.
void NWayDiffViewerDialog::ShowWebViews(bool web) {
  for (SourcePane& pane : sourcePanes) {
    const bool showsWeb = web && pane.webView != nullptr;
    pane.text->Show(!showsWeb);
    if (pane.gutter != nullptr) pane.gutter->Show(!showsWeb);
    if (pane.webView != nullptr) pane.webView->Show(showsWeb);
  }
  if (locationPane != nullptr) locationPane->Show(!web);
}

// The address recorded here is what OnWebViewNavigating later hands to PlanWebViewNavigation as
// the page's own address.
void NWayDiffViewerDialog::SetWebPage(SourcePane& pane, const std::string& page) {
  pane.webView->SetPage(ToWx(page), wxString());
  pane.webPageUrl = "about:blank";  // where WebKit puts a page given without a base address
}

// A plain search of the panes; a view that belongs to no pane gives null.
SourcePane* NWayDiffViewerDialog::PaneOfWebView(const wxObject* view) {
  for (SourcePane& pane : sourcePanes)
    if (pane.webView != nullptr && pane.webView == view) return &pane;
  return nullptr;
}

// The page files load from their own file URLs, with scripts off (set when the web views were
// made), so a page shows as it is and runs nothing.
void NWayDiffViewerDialog::ShowWebView() {
  ShowWebViews(true);
  for (size_t i = 0; i < sourcePanes.size(); ++i) {
    SourcePane& pane = sourcePanes[i];
    if (pane.webView == nullptr) continue;
    BindWebViewScrollSync(pane.webView);
    // A pane with no path in filePaths is treated like a missing file.
    const std::string& path = i < filePaths.size() ? filePaths[i] : std::string();
    // An existing file loads from its file URL, and that URL is recorded; otherwise the pane's
    // content in memory is shown, or the missing page when that content is empty.
    if (!path.empty() && PathExists(path)) {
      const wxString url = wxFileName::FileNameToURL(wxFileName(ToWx(path)));
      pane.webView->LoadURL(url);
      pane.webPageUrl = FromWx(url);
    } else {
      SetWebPage(pane, pane.content.empty() ? std::string(kWebViewMissingPage) : FromWx(ToWx(pane.content)));
    }
    pane.panel->Layout();
  }
  Layout();
}

void NWayDiffViewerDialog::ShowMarkdownView() {
  if (!isMarkdownFile || sourcePanes.empty() || sourcePanes[0].webView == nullptr) return;
  suppressEditTracking = true;
  ShowWebViews(true);
  for (SourcePane& pane : sourcePanes) {
    if (pane.webView == nullptr) continue;
    // The flag keeps the handler from being bound again each time this mode is shown, which would
    // run it more than once per navigation.
    if (!pane.webNavigationBound) {
      pane.webView->Bind(wxEVT_WEBVIEW_NAVIGATING, &NWayDiffViewerDialog::OnWebViewNavigating, this);
      pane.webNavigationBound = true;
    }
    BindWebViewScrollSync(pane.webView);
    // Through the text edge, so a file that is not UTF-8 still shows (as Windows-1252).
    SetWebPage(pane, pane.content.empty() ? std::string(kMarkdownMissingPage)
                                          : RewriteAnchorLinks(MarkdownToHtmlPage(FromWx(ToWx(pane.content)))));
    pane.panel->Layout();
  }
  suppressEditTracking = false;
  Layout();
}

void NWayDiffViewerDialog::OnWebViewNavigating(wxWebViewEvent& event) {
  // For a view that belongs to no pane, the planner gets an empty page address.
  const SourcePane* pane = PaneOfWebView(event.GetEventObject());
  const WebViewNavigation navigation =
      PlanWebViewNavigation(FromWx(event.GetURL()), pane != nullptr ? pane->webPageUrl : std::string());
  switch (navigation.kind) {
    case WebViewNavigation::Kind::Proceed:
      return;
    case WebViewNavigation::Kind::ScrollToAnchor: {
      event.Veto();
      const std::string script = ScrollToAnchorScript(navigation.target);
      // Every pane's page scrolls to the anchor, not only the one clicked, so the pages stay side
      // by side.
      for (const SourcePane& each : sourcePanes)
        if (each.webView != nullptr) RunWebViewScript(each.webView, script);
      return;
    }
    case WebViewNavigation::Kind::OpenInBrowser:
      event.Veto();
      if (!launcher->OpenUrl(navigation.target))
        Logger::Instance().Warning("NWayDiffViewerDialog: could not open " + navigation.target, nullptr, 0);
      return;
    case WebViewNavigation::Kind::Refuse:
      event.Veto();
      return;
  }
}

// Called each time a web mode is shown; the flag binds each view at most once, and a view that
// belongs to no pane is left unbound.
void NWayDiffViewerDialog::BindWebViewScrollSync(wxWebView* view) {
  SourcePane* pane = PaneOfWebView(view);
  if (pane == nullptr || pane->webSyncBound) return;
  pane->webSyncBound = true;
  view->Bind(wxEVT_WEBVIEW_TITLE_CHANGED, &NWayDiffViewerDialog::OnWebViewTitleChanged, this);
}

// The page reports its scroll position through its title; titles that carry no share are ignored.
// A share of 0.5, for example, scrolls every other view to halfway.
void NWayDiffViewerDialog::OnWebViewTitleChanged(wxWebViewEvent& event) {
  if (!options.syncScroll || webScrollSyncActive) return;
  const std::optional<double> share = ScrollShareOfTitle(FromWx(event.GetString()));
  if (!share) return;
  webScrollSyncActive = true;
  const std::string script = ScrollToShareScript(*share);
  for (const SourcePane& pane : sourcePanes)
    if (pane.webView != nullptr && pane.webView != event.GetEventObject()) RunWebViewScript(pane.webView, script);
  // The flag is cleared only on a later turn of the event loop, so the title changes caused by the
  // scripted scrolls are ignored until then and do not send the scroll back again.
  CallAfter([this] { webScrollSyncActive = false; });
}

}  // namespace Tarnwell
