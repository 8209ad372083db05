#pragma once
#include <string>

class wxWebView;

namespace Tarnwell {

// Switches the scripts of the pages a web view shows on or off (WebKit's enable-javascript).
// WebKit's file-URL access settings stay at their defaults (off). Nothing for a web view that
// is not WebKit's.
void SetWebViewScriptsEnabled(wxWebView* view, bool enabled);

// Whether the pages of view may run scripts; false for a web view that is not WebKit's.
bool WebViewScriptsEnabled(const wxWebView* view);

// Runs script (UTF-8) in the page view shows, without waiting for it or reading its result: no
// call comes back, so the window may close while the script is still on its way. Nothing for a
// web view that is not WebKit's.
void RunWebViewScript(wxWebView* view, const std::string& script);

}  // namespace Tarnwell
