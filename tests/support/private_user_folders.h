#pragma once
#include <gtest/gtest.h>

#include <string>

namespace Tarnwell::TestKit {

// Points the per-user folders and the temp folder of the whole test program at one private
// folder, so settings written by the tests never reach the real user's files. A suite
// registers it once: ::testing::AddGlobalTestEnvironment(new PrivateUserFolders).
class PrivateUserFolders : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;

 private:
  std::string root_;
};

// Sets a value in the settings store for the object's lifetime, then empties it again
// (an empty value counts as unset).
class ScopedSetting {
 public:
  ScopedSetting(std::string key, const std::string& value);
  ~ScopedSetting();
  ScopedSetting(const ScopedSetting&) = delete;
  ScopedSetting& operator=(const ScopedSetting&) = delete;

 private:
  std::string key_;
};

}  // namespace Tarnwell::TestKit
