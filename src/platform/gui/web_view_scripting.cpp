/*
 * Reaches the WebKitWebView behind a wxWebView in order to switch page scripts on or off and to
 * run a script. Each call does nothing, or reports false, when the backend is missing or is not
 * WebKit's.
 */
#include "platform/gui/web_view_scripting.h"

#include <webkit2/webkit2.h>
#include <wx/webview.h>

namespace Tarnwell {
namespace {

// view's WebKitWebView (on GTK every web view's native backend), or null.
WebKitWebView* WebKitViewOf(const wxWebView* view) {
  void* native = view != nullptr ? view->GetNativeBackend() : nullptr;
  // The type check keeps a backend that is not WebKit's from being cast.
  return native != nullptr && WEBKIT_IS_WEB_VIEW(native) ? WEBKIT_WEB_VIEW(native) : nullptr;
}

WebKitSettings* SettingsOf(const wxWebView* view) {
  WebKitWebView* webKitView = WebKitViewOf(view);
  return webKitView != nullptr ? webkit_web_view_get_settings(webKitView) : nullptr;
}

}  // namespace

void SetWebViewScriptsEnabled(wxWebView* view, bool enabled) {
  if (WebKitSettings* settings = SettingsOf(view)) webkit_settings_set_enable_javascript(settings, enabled);
}

bool WebViewScriptsEnabled(const wxWebView* view) {
  WebKitSettings* settings = SettingsOf(view);
  return settings != nullptr && webkit_settings_get_enable_javascript(settings);
}

void RunWebViewScript(wxWebView* view, const std::string& script) {
  // The null arguments run the script in the page's main world, with no source URI, no cancellable
  // and no callback, so its result is dropped.
  if (WebKitWebView* webKitView = WebKitViewOf(view))
    webkit_web_view_evaluate_javascript(webKitView, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
}

}  // namespace Tarnwell
