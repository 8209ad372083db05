/*
 * Tests MemoryRegistry. Keys and values are set up first, then opened and enumerated with the
 * buffer-size rules the test expects of the narrow registry calls. Open handles are counted from
 * Open to Close, along with the peak count.
 */
#include "platform/memory_registry.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

constexpr RegistryRootKey kUser = RegistryRootKey::kCurrentUser;

TEST(MemoryRegistryTest, AnswersLikeTheNarrowRegistryCalls) {
  MemoryRegistry registry;
  registry.SetValue(kUser, "A\\B", "name", kRegSz, "data");
  // Setting the same name again replaces both type and data, so the key still holds one value: a
  // 4-character name with 8 bytes of data.
  registry.SetValue(kUser, "A\\B", "name", kRegBinary, "new data");  // same name: replaced in place
  // 255 characters is the longest subkey name EnumKey returns. A 256-character name gives an error
  // at its index without ending the enumeration.
  registry.AddKey(kUser, "A\\B\\" + std::string(255, 'k'));
  registry.AddKey(kUser, "A\\B\\" + std::string(256, 'l'));

  EXPECT_FALSE(registry.Open(kUser, "A\\Missing"));
  // A doubled separator makes an empty path part, which matches no key.
  EXPECT_FALSE(registry.Open(kUser, "A\\\\B"));
  EXPECT_FALSE(registry.Open(RegistryRootKey::kLocalMachine, "A"));
  const std::optional<RegistryKeyHandle> key = registry.Open(kUser, "A\\B");
  ASSERT_TRUE(key);
  EXPECT_EQ(registry.QueryInfo(*key).longestValueNameLength, 4u);
  EXPECT_EQ(registry.QueryInfo(*key).longestValueDataLength, 8u);

  // The name needs room for its terminating NUL; the data does not.
  EXPECT_EQ(registry.EnumValue(*key, 0, 4, 8).status, RegistryEnumStatus::kError);
  // A data buffer of 7 is one byte short of the 8 bytes of "new data", so it fails like the
  // too-small name buffer above.
  EXPECT_EQ(registry.EnumValue(*key, 0, 5, 7).status, RegistryEnumStatus::kError);
  const RegistryEnumValue value = registry.EnumValue(*key, 0, 5, 8);
  EXPECT_EQ(value.status, RegistryEnumStatus::kOk);
  EXPECT_EQ(value.name, "name");
  EXPECT_EQ(value.type, kRegBinary);
  EXPECT_EQ(value.data, "new data");
  EXPECT_EQ(registry.EnumValue(*key, 1, 5, 8).status, RegistryEnumStatus::kNoMoreItems);

  EXPECT_EQ(registry.EnumKey(*key, 0).name, std::string(255, 'k'));
  EXPECT_EQ(registry.EnumKey(*key, 1).status, RegistryEnumStatus::kError);  // too long a name
  EXPECT_EQ(registry.EnumKey(*key, 2).status, RegistryEnumStatus::kNoMoreItems);

  const std::optional<RegistryKeyHandle> root = registry.Open(kUser, "");
  ASSERT_TRUE(root);
  EXPECT_EQ(registry.EnumKey(*root, 0).name, "A");
  // Both key and root are still open here.
  EXPECT_EQ(registry.OpenKeyCount(), 2u);
  registry.Close(*key);
  registry.Close(*root);
  EXPECT_EQ(registry.OpenKeyCount(), 0u);
  // The peak is kept after both handles have closed.
  EXPECT_EQ(registry.MostKeysOpenAtOnce(), 2u);
  EXPECT_EQ(registry.EnumKey(*root, 0).status, RegistryEnumStatus::kError);  // closed
}

}  // namespace
}  // namespace Tarnwell
