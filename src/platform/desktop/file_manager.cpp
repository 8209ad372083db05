/*
 * Shows a file selected in the desktop file manager: RevealInFileManager turns the path into a
 * file: URI with FileUriOf, asks the FileManager1 service on the session bus through
 * SessionBusFileManager::ShowItems, and on any failure opens the parent folder through the
 * Launcher instead.
 */
#include "platform/desktop/file_manager.h"

#include <gio/gio.h>

#include <filesystem>

#include "platform/launcher.h"

namespace Tarnwell {

bool SessionBusFileManager::ShowItems(const std::vector<std::string>& uris, std::string* error) {
  GError* failure = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &failure);
  if (bus == nullptr) {
    if (error != nullptr) *error = failure != nullptr ? failure->message : "no session bus";
    g_clear_error(&failure);
    return false;
  }
  GVariantBuilder items;
  g_variant_builder_init(&items, G_VARIANT_TYPE("as"));
  for (const std::string& uri : uris) g_variant_builder_add(&items, "s", uri.c_str());
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1",
      "ShowItems", g_variant_new("(ass)", &items, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, timeoutMs_, nullptr, &failure);
  // The connection is released right after the call, whether the call succeeded or not.
  g_object_unref(bus);
  if (reply == nullptr) {
    if (error != nullptr) *error = failure != nullptr ? failure->message : "no reply";
    g_clear_error(&failure);
    return false;
  }
  g_variant_unref(reply);
  return true;
}

std::string FileUriOf(const std::string& path) {
  const std::string absolute = AbsoluteLaunchPath(path);
  if (absolute.empty()) return {};
  // A path that cannot be converted yields null here and maps to the same empty result as a path
  // that cannot be made absolute.
  gchar* uri = g_filename_to_uri(absolute.c_str(), nullptr, nullptr);
  if (uri == nullptr) return {};
  std::string text = uri;
  g_free(uri);
  return text;
}

std::optional<std::string> RevealInFileManager(const std::string& path, FileManagerService& fileManager,
                                               Launcher& launcher) {
  // Preset for the case where no URI could be formed; when ShowItems runs, it overwrites this with
  // its own reason.
  std::string error = "the path cannot be written as a file address";
  const std::string uri = FileUriOf(path);
  if (!uri.empty() && fileManager.ShowItems({uri}, &error)) return std::nullopt;
  // The fallback runs after either failure; the parent is taken from the absolute path, so a
  // relative path still opens its real folder.
  launcher.OpenFolder(std::filesystem::path(AbsoluteLaunchPath(path)).parent_path().string());
  return error;
}

}  // namespace Tarnwell
