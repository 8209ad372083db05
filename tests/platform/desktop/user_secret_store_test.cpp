// The per-user secret store: both back ends round-trip, and a blob opens only for its user,
// home, machine and name.
#include "platform/desktop/user_secret_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "platform/user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ScopedEnv;
using TestKit::ScopedTempDir;

const std::string kSecret = "ghp_SecretToken0123456789abcdef";

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// A home of its own for one test: the data key lives in its LocalAppDataFolder().
class KeyFileStoreTest : public ::testing::Test {
 protected:
  ScopedTempDir dir_;
  ScopedEnv dataHome_{"XDG_DATA_HOME", (dir_ / "data").c_str()};
  ScopedEnv noBus_{"DBUS_SESSION_BUS_ADDRESS", nullptr};
};

TEST_F(KeyFileStoreTest, RoundTripsWithoutTheSecretInTheBlobOrTheKeyInTheClear) {
  const UserSecretStore store("github_token", SecretBackEnd::KeyFile);
  std::string error;
  const std::optional<std::string> blob = store.Protect(kSecret, &error);
  ASSERT_TRUE(blob) << error;
  EXPECT_TRUE(blob->starts_with("TWLSEC1K"));
  EXPECT_EQ(blob->size(), 8 + 12 + 16 + kSecret.size());
  EXPECT_EQ(blob->find(kSecret), std::string::npos);
  EXPECT_EQ(store.Unprotect(*blob, &error), kSecret) << error;
  EXPECT_NE(store.Protect(kSecret), blob);  // a fresh nonce every time
  EXPECT_EQ(store.Unprotect(*store.Protect(""), &error), "") << error;
  const std::string binary("\0\xff\n\x01", 4);
  EXPECT_EQ(store.Unprotect(*store.Protect(binary)), binary);

  const std::string keyFile = LocalAppDataFolder() + "/secret_store.key";
  EXPECT_EQ(ModeOf(keyFile), 0600u);
  EXPECT_EQ(ModeOf(LocalAppDataFolder()), 0700u);
  EXPECT_EQ(std::filesystem::file_size(keyFile), 32u);

  // Without a session bus the automatic choice is the key file.
  const std::optional<std::string> automatic = UserSecretStore("github_token").Protect(kSecret, &error);
  ASSERT_TRUE(automatic) << error;
  EXPECT_TRUE(automatic->starts_with("TWLSEC1K"));
}

TEST_F(KeyFileStoreTest, RefusesChangedForeignAndMalformedBlobs) {
  const UserSecretStore store("github_token", SecretBackEnd::KeyFile);
  const std::string blob = *store.Protect(kSecret);
  std::vector<std::pair<std::string, std::string>> refused = {
      {"", "empty"},
      {"TWLSEC1", "header only"},
      {"TWLSEC1K" + std::string(20, 'x'), "cut short"},
      {"TWLSEC1X" + blob.substr(8), "unknown back end"},
      {"TWLSEC2K" + blob.substr(8), "other magic"},
      {kSecret, "plain text"},
  };
  for (size_t at : {8ul, 8ul + 12, 8ul + 28, blob.size() - 1}) {  // nonce, tag, ciphertext, last byte
    std::string changed = blob;
    changed[at] ^= 0x01;
    refused.push_back({changed, "byte " + std::to_string(at) + " changed"});
  }
  refused.push_back({"TWLSEC1S" + blob.substr(8), "back end letter changed"});
  for (const auto& [candidate, why] : refused) {
    std::string error;
    EXPECT_FALSE(store.Unprotect(candidate, &error)) << why;
    EXPECT_FALSE(error.empty()) << why;
  }
  // Another name's store does not open this one's blobs.
  EXPECT_FALSE(UserSecretStore("report_token", SecretBackEnd::KeyFile).Unprotect(blob));
}

TEST_F(KeyFileStoreTest, ABlobMovedToAnotherHomeDoesNotOpen) {
  const UserSecretStore store("github_token", SecretBackEnd::KeyFile);
  const std::string blob = *store.Protect(kSecret);
  {
    ScopedEnv otherHome("XDG_DATA_HOME", (dir_ / "other").c_str());
    std::string error;
    EXPECT_FALSE(store.Unprotect(blob, &error));  // no key there
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    ASSERT_TRUE(store.Protect("another home's secret"));  // makes that home's own key
    EXPECT_FALSE(store.Unprotect(blob, &error));
  }
  EXPECT_EQ(store.Unprotect(blob), kSecret);

  // A key file others could write is not trusted.
  const std::string keyFile = LocalAppDataFolder() + "/secret_store.key";
  ASSERT_EQ(::chmod(keyFile.c_str(), 0666), 0);
  EXPECT_FALSE(store.Unprotect(blob));
  ASSERT_EQ(::chmod(keyFile.c_str(), 0600), 0);
  EXPECT_EQ(store.Unprotect(blob), kSecret);
}

// Runs only inside tests/support/with_unlocked_keyring.sh (ctest
// credentials.SecretServiceUnderKeyring); elsewhere no Secret Service is there to answer.
TEST(SecretServiceStoreTest, RoundTripsThroughTheKeyring) {
  if (!std::getenv("TARNWELL_TEST_KEYRING")) GTEST_SKIP() << "needs the keyring session of with_unlocked_keyring.sh";
  ScopedTempDir dir;
  ScopedEnv dataHome("XDG_DATA_HOME", (dir / "data").c_str());
  const UserSecretStore store("github_token", SecretBackEnd::SecretService);
  std::string error;
  const std::optional<std::string> blob = store.Protect(kSecret, &error);
  ASSERT_TRUE(blob) << error;
  EXPECT_EQ(*blob, "TWLSEC1Sgithub_token");
  EXPECT_EQ(store.Unprotect(*blob, &error), kSecret) << error;
  EXPECT_FALSE(std::filesystem::exists(LocalAppDataFolder() + "/secret_store.key"));  // no key file needed

  // A later save replaces the item; the automatic choice takes the keyring too.
  const std::optional<std::string> again = UserSecretStore("github_token").Protect("second", &error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(*again, *blob);
  EXPECT_EQ(store.Unprotect(*blob), "second");
  EXPECT_FALSE(store.Unprotect("TWLSEC1Sreport_token"));  // names another item

  EXPECT_TRUE(store.Forget());
  EXPECT_FALSE(store.Unprotect(*blob, &error));
  EXPECT_TRUE(store.Forget());  // nothing left to remove
}

}  // namespace
}  // namespace Tarnwell
