#include "support/private_user_folders.h"

#include <filesystem>

#include "platform/settings_store.h"
#include "platform/temp_folder.h"

namespace Tarnwell::TestKit {

void PrivateUserFolders::SetUp() {
  root_ = MakePrivateTempFolder("twl_tests_");
  ASSERT_FALSE(root_.empty());
  for (const char* name : {"config", "data", "runtime", "tmp"}) std::filesystem::create_directories(root_ + "/" + name);
  ::setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", (root_ + "/runtime").c_str(), 1);
  ::setenv("TMPDIR", (root_ + "/tmp").c_str(), 1);
}

void PrivateUserFolders::TearDown() { RemoveTree(root_); }

ScopedSetting::ScopedSetting(std::string key, const std::string& value) : key_(std::move(key)) {
  EXPECT_TRUE(SettingsStore::Instance().Set(key_, value));
}

ScopedSetting::~ScopedSetting() { SettingsStore::Instance().Set(key_, ""); }

}  // namespace Tarnwell::TestKit
