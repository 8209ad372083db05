/*
 * Encrypts and decrypts small secrets with AES-256-GCM under a key that DeriveKey makes from the
 * user's key file, the machine ID and a caller's context. ReadKey supplies the file's 32 bytes,
 * creating the file only when sealing; DeriveKey feeds them through HKDF; SealWithUserKey and
 * OpenWithUserKey then run one GCM pass each, with header as additional authenticated data. Every
 * copy of the raw or derived key is wiped with OPENSSL_cleanse once it has been used.
 */
#include "platform/desktop/user_key_cipher.h"

#include <fcntl.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/atomic_file.h"
#include "platform/fd_io.h"
#include "platform/file_mode.h"
#include "platform/machine_id.h"
#include "platform/user_folders.h"

namespace Tarnwell {
namespace {

// A 32-byte key for AES-256; 12 bytes is GCM's default nonce length, so no IV length is set below;
// 16 bytes is GCM's full tag.
constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

std::string KeyFilePath() { return LocalAppDataFolder() + "/secret_store.key"; }

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// The key file's 32 bytes; with create, a new random key when there is none yet. Two
// processes making it at once agree on one: it appears under its name only complete, through
// link(), which never replaces a file.
bool ReadKey(bool create, std::string& key, std::string* error) {
  const std::string path = KeyFilePath();
  int errorNumber = 0;
  // A file that reads but is not exactly 32 bytes is reported as damaged and never overwritten, so
  // a secret sealed under it is not silently lost.
  if (ReadOwnedFileBytes(path, key, &errorNumber)) {
    if (key.size() == kKeySize) return true;
    return Fail(error, "the key file " + path + " is damaged");
  }
  // Only a missing file (ENOENT) may lead to creating one; any other read error stops here.
  if (errorNumber != ENOENT) return Fail(error, "the key file " + path + " cannot be read: " + std::strerror(errorNumber));
  if (!create) return Fail(error, "the key file " + path + " is missing");

  const std::string folder = LocalAppDataFolder();
  // The folder is made private before the key is written into it.
  if (!EnsurePrivateFolder(folder))
    return Fail(error, "the folder " + folder + " cannot be made private");
  unsigned char fresh[kKeySize];
  if (RAND_bytes(fresh, sizeof fresh) != 1) return Fail(error, "no random bytes for a key");
  std::string tempPath;
  const int fd = CreateTempFileBeside(path, tempPath);
  if (fd < 0) return Fail(error, "the key file " + path + " cannot be written");
  const bool written = WriteAllToFd(fd, std::string_view(reinterpret_cast<char*>(fresh), sizeof fresh)) &&
                       ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  // EEXIST means another process linked its key first; that key wins and this one is dropped.
  // Either way the temp name is unlinked next, leaving only the final name.
  const bool linked = written && closed && (::link(tempPath.c_str(), path.c_str()) == 0 || errno == EEXIST);
  ::unlink(tempPath.c_str());
  OPENSSL_cleanse(fresh, sizeof fresh);
  if (!linked) return Fail(error, "the key file " + path + " cannot be written");
  // Reading back with create off returns whichever key now sits under the name, so racing
  // processes end up using the same one.
  return ReadKey(false, key, error);
}

// The AES key of this user, machine and context.
bool DeriveKey(bool create, const std::string& context, unsigned char (&derived)[kKeySize], std::string* error) {
  std::string key;
  if (!ReadKey(create, key, error)) return false;
  // Salting with the machine ID makes the same key file give another key on another machine.
  const std::string salt = MachineId();
  std::unique_ptr<EVP_KDF, decltype(&EVP_KDF_free)> kdf(EVP_KDF_fetch(nullptr, "HKDF", nullptr), &EVP_KDF_free);
  std::unique_ptr<EVP_KDF_CTX, decltype(&EVP_KDF_CTX_free)> ctx(kdf ? EVP_KDF_CTX_new(kdf.get()) : nullptr,
                                                                &EVP_KDF_CTX_free);
  char digest[] = "SHA256";
  // The context goes into HKDF's info, so two different contexts derive unrelated keys from the
  // same key file.
  const std::string info = "Tarnwell user secret: " + context;
  OSSL_PARAM params[] = {
      OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, key.data(), key.size()),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<char*>(salt.data()), salt.size()),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, const_cast<char*>(info.data()), info.size()),
      OSSL_PARAM_construct_end()};
  const bool derivedOk = ctx && EVP_KDF_derive(ctx.get(), derived, kKeySize, params) == 1;
  // The raw file key is wiped whether or not derivation succeeded; only the derived key leaves
  // this function.
  OPENSSL_cleanse(key.data(), key.size());
  return derivedOk || Fail(error, "the data key cannot be derived");
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

std::optional<std::string> SealWithUserKey(std::string_view plain, std::string_view header, const std::string& context,
                                           std::string* error) {
  unsigned char key[kKeySize];
  if (!DeriveKey(true, context, key, error)) return std::nullopt;
  // Nonce, tag and ciphertext share one buffer; GCM ciphertext is as long as the plain text, e.g.
  // 5 plain bytes give 12 + 16 + 5 = 33 bytes.
  std::string sealed(kNonceSize + kTagSize + plain.size(), '\0');
  auto* out = reinterpret_cast<unsigned char*>(sealed.data());
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  int length = 0;
  // The random nonce is written straight into the output's first 12 bytes and used from there. The
  // header goes in with a null output, as authenticated data only; the tag is read after the final
  // step and placed between nonce and ciphertext.
  const bool ok = ctx && RAND_bytes(out, kNonceSize) == 1 &&
                  EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key, out) == 1 &&
                  EVP_EncryptUpdate(ctx.get(), nullptr, &length, Bytes(header), static_cast<int>(header.size())) == 1 &&
                  EVP_EncryptUpdate(ctx.get(), out + kNonceSize + kTagSize, &length, Bytes(plain),
                                    static_cast<int>(plain.size())) == 1 &&
                  EVP_EncryptFinal_ex(ctx.get(), out + kNonceSize + kTagSize + length, &length) == 1 &&
                  EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, out + kNonceSize) == 1;
  OPENSSL_cleanse(key, sizeof key);
  if (!ok) {
    Fail(error, "the secret cannot be encrypted");
    return std::nullopt;
  }
  return sealed;
}

std::optional<std::string> OpenWithUserKey(std::string_view sealed, std::string_view header,
                                           const std::string& context, std::string* error) {
  // 28 bytes is the least a sealed blob holds: a nonce and a tag with empty ciphertext.
  if (sealed.size() < kNonceSize + kTagSize) {
    Fail(error, "the protected data is cut short");
    return std::nullopt;
  }
  unsigned char key[kKeySize];
  // create is false: opening never makes a key file, since a new key could not open anything
  // sealed earlier.
  if (!DeriveKey(false, context, key, error)) return std::nullopt;
  const std::string_view cipherText = sealed.substr(kNonceSize + kTagSize);
  std::string plain(cipherText.size(), '\0');
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  std::string tag(sealed.substr(kNonceSize, kTagSize));
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  int length = 0;
  // The nonce is the first 12 bytes of sealed. The tag must be set before the final step, which is
  // where GCM checks it; a changed byte in the nonce, tag, ciphertext or header makes that step
  // fail.
  const bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key, Bytes(sealed)) == 1 &&
                  EVP_DecryptUpdate(ctx.get(), nullptr, &length, Bytes(header), static_cast<int>(header.size())) == 1 &&
                  EVP_DecryptUpdate(ctx.get(), out, &length, Bytes(cipherText), static_cast<int>(cipherText.size())) ==
                      1 &&
                  EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1 &&
                  EVP_DecryptFinal_ex(ctx.get(), out + length, &length) == 1;
  OPENSSL_cleanse(key, sizeof key);
  if (!ok) {
    // Plain text already written before the tag check failed is wiped, so unverified bytes do not
    // linger.
    OPENSSL_cleanse(plain.data(), plain.size());
    Fail(error, "the protected data does not open with this user's key");
    return std::nullopt;
  }
  return plain;
}

}  // namespace Tarnwell
