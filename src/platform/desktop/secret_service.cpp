/*
 * Wraps libsecret's synchronous calls to store, look up and clear one item per name. Each call
 * first checks for a session bus address, builds the attribute table from Schema() with
 * application "Tarnwell" and the name, gets the service, and releases the table, service and value
 * on every path. GLib failures become text through Report.
 */
#include "platform/desktop/secret_service.h"

#include <libsecret/secret.h>

#include <cstdlib>

namespace Tarnwell {
namespace {

const SecretSchema* Schema() {
  // Built once and shared by every call; the attribute list ends with a null name, the sentinel
  // libsecret looks for.
  static const SecretSchema schema = {
      "org.tarnwell.Secret",
      SECRET_SCHEMA_NONE,
      {{"application", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"name", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}},
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &schema;
}

bool HasSessionBus(std::string* error) {
  // Only the environment variable is checked, so a session without it fails here instead of going
  // on to the service calls.
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  if (error) *error = "no D-Bus session bus";
  return false;
}

// Takes a GLib error's message into *error and frees it.
void Report(GError* failure, std::string* error) {
  if (error) *error = failure ? failure->message : "the Secret Service gave no answer";
  if (failure) g_error_free(failure);
}

}  // namespace

bool StoreInSecretService(const std::string& name, std::string_view bytes, std::string* error) {
  if (!HasSessionBus(error)) return false;
  SecretValue* value = secret_value_new(bytes.data(), static_cast<gssize>(bytes.size()), "application/octet-stream");
  GHashTable* attributes = secret_attributes_build(Schema(), "application", "Tarnwell", "name", name.c_str(), nullptr);
  // Errors from getting the service are not kept; a null service leaves failure null, so Report
  // gives its generic no-answer text.
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, nullptr);
  GError* failure = nullptr;
  const std::string label = "Tarnwell: " + name;
  // Short-circuits when no service came back, so stored is false without a store call.
  const bool stored = service && secret_service_store_sync(service, Schema(), attributes, SECRET_COLLECTION_DEFAULT,
                                                           label.c_str(), value, nullptr, &failure);
  if (!stored) Report(failure, error);
  if (service) g_object_unref(service);
  g_hash_table_unref(attributes);
  secret_value_unref(value);
  return stored;
}

std::optional<std::string> LookUpInSecretService(const std::string& name, std::string* error) {
  if (!HasSessionBus(error)) return std::nullopt;
  GHashTable* attributes = secret_attributes_build(Schema(), "application", "Tarnwell", "name", name.c_str(), nullptr);
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, nullptr);
  GError* failure = nullptr;
  // A null value with no failure means the lookup ran and found no item; that case gets its own
  // text below.
  SecretValue* value = service ? secret_service_lookup_sync(service, Schema(), attributes, nullptr, &failure) : nullptr;
  std::optional<std::string> bytes;
  if (value) {
    gsize size = 0;
    const gchar* data = secret_value_get(value, &size);
    bytes.emplace(data, size);
    secret_value_unref(value);
  } else if (failure || !service) {
    Report(failure, error);
  } else if (error) {
    *error = "the keyring holds no such item";
  }
  if (service) g_object_unref(service);
  g_hash_table_unref(attributes);
  return bytes;
}

bool ClearFromSecretService(const std::string& name, std::string* error) {
  // No bus means no keyring could hold the item, so this counts as cleared and *error is left
  // untouched.
  if (!HasSessionBus(nullptr)) return true;
  GHashTable* attributes = secret_attributes_build(Schema(), "application", "Tarnwell", "name", name.c_str(), nullptr);
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, nullptr);
  GError* failure = nullptr;
  if (service) secret_service_clear_sync(service, Schema(), attributes, nullptr, &failure);
  const bool cleared = failure == nullptr;  // no service at all: nothing of ours can be there
  if (!cleared) Report(failure, error);
  if (service) g_object_unref(service);
  g_hash_table_unref(attributes);
  return cleared;
}

}  // namespace Tarnwell
