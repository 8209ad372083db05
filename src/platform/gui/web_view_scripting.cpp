#include "platform/gui/web_view_scripting.h"

#include <webkit2/webkit2.h>
#include <wx/webview.h>

namespace Tarnwell {
namespace {

// The settings of view's WebKitWebView (on GTK every web view's native backend), or null.
WebKitSettings* SettingsOf(const wxWebView* view) {
  if (view == nullptr) return nullptr;
  void* native = view->GetNativeBackend();
  if (native == nullptr || !WEBKIT_IS_WEB_VIEW(native)) return nullptr;
  return webkit_web_view_get_settings(WEBKIT_WEB_VIEW(native));
}

}  // namespace

void SetWebViewScriptsEnabled(wxWebView* view, bool enabled) {
  if (WebKitSettings* settings = SettingsOf(view)) webkit_settings_set_enable_javascript(settings, enabled);
}

bool WebViewScriptsEnabled(const wxWebView* view) {
  WebKitSettings* settings = SettingsOf(view);
  return settings != nullptr && webkit_settings_get_enable_javascript(settings);
}

}  // namespace Tarnwell
