#pragma once

class wxWebView;

namespace Tarnwell {

// Switches the scripts of the pages a web view shows on or off (WebKit's enable-javascript).
// WebKit's file-URL access settings stay at their defaults (off). Nothing for a web view that
// is not WebKit's.
void SetWebViewScriptsEnabled(wxWebView* view, bool enabled);

// Whether the pages of view may run scripts; false for a web view that is not WebKit's.
bool WebViewScriptsEnabled(const wxWebView* view);

}  // namespace Tarnwell
