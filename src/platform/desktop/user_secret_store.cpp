/*
 * Chooses between the keyring and the key file for one named secret and frames the result as a
 * blob. Protect writes the blob; Unprotect reads its header to send it back to the matching back
 * end.
 */
#include "platform/desktop/user_secret_store.h"

#include "platform/desktop/secret_service.h"
#include "platform/desktop/user_key_cipher.h"

namespace Tarnwell {
namespace {

constexpr std::string_view kMagic = "TWLSEC1";

// The magic plus the back end's letter, 8 bytes; for the key file it is also the GCM header, so
// the letter cannot be swapped undetected.
std::string Header(SecretBackEnd backEnd) { return std::string(kMagic) + static_cast<char>(backEnd); }

std::optional<std::string> Failed(std::string* error, const std::string& why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

UserSecretStore::UserSecretStore(std::string name) : name_(std::move(name)) {}

UserSecretStore::UserSecretStore(std::string name, SecretBackEnd backEnd) : name_(std::move(name)), backEnd_(backEnd) {}

std::optional<std::string> UserSecretStore::Protect(std::string_view bytes, std::string* error) const {
  std::string serviceError;
  // With no fixed back end the keyring is tried first and its failure falls through to the key
  // file; with the Secret Service fixed, the failure is reported instead.
  if (backEnd_.value_or(SecretBackEnd::SecretService) == SecretBackEnd::SecretService) {
    if (StoreInSecretService(name_, bytes, &serviceError)) return Header(SecretBackEnd::SecretService) + name_;
    if (backEnd_) return Failed(error, "the Secret Service cannot store the secret: " + serviceError);
  }
  const std::string header = Header(SecretBackEnd::KeyFile);
  std::optional<std::string> sealed = SealWithUserKey(bytes, header, name_, error);
  if (!sealed) return std::nullopt;
  // A keyring item left from an earlier save would otherwise outlive the secret it stood for.
  ClearFromSecretService(name_, nullptr);
  return header + *sealed;
}

std::optional<std::string> UserSecretStore::Unprotect(std::string_view blob, std::string* error) const {
  // The size check asks for at least one byte past the magic, the back-end letter, before it is
  // read.
  if (blob.size() <= kMagic.size() || !blob.starts_with(kMagic)) return Failed(error, "not a protected secret");
  const auto backEnd = static_cast<SecretBackEnd>(blob[kMagic.size()]);
  const std::string_view rest = blob.substr(kMagic.size() + 1);
  switch (backEnd) {
    case SecretBackEnd::SecretService:
      // The blob must name this store's item, so a blob made for another name is refused instead
      // of fetching this name's secret.
      if (rest != name_) return Failed(error, "the protected secret names another item");
      return LookUpInSecretService(name_, error);
    case SecretBackEnd::KeyFile:
      // The same 8-byte header used when sealing is passed back as the header, and name_ as the
      // context.
      return OpenWithUserKey(rest, blob.substr(0, kMagic.size() + 1), name_, error);
  }
  return Failed(error, "the protected secret names an unknown store");
}

bool UserSecretStore::Forget() const { return ClearFromSecretService(name_, nullptr); }

}  // namespace Tarnwell
