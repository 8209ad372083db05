#pragma once
#include <gtest/gtest.h>

#include "engine/hash_cache.h"
#include "support/test_support.h"

namespace Tarnwell::TestKit {

// A test with a config folder of its own (XDG_CONFIG_HOME, where the hash cache file lies)
// in dir_, and the process-wide hash cache emptied before it starts.
class PrivateHashCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { HashCache::Instance().Clear(); }

  ScopedTempDir dir_;
  ScopedEnv config_{"XDG_CONFIG_HOME", dir_.Path().c_str()};
};

}  // namespace Tarnwell::TestKit
