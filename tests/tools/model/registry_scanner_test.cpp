/*
 * Runs ScanRegistry over an in-memory registry and checks the map it returns. The map has one
 * entry for each key reached under the current-user root and then the local-machine root, keyed by
 * full path in byte order. Each entry holds the key's values, both formatted and raw, and its
 * subkey names. Progress pulses go to a ScanProgress, which the tests record or use to cancel the
 * scan. Most tests also check that every key opened was closed again, and one calls ScanKey
 * directly with its own map and counter.
 */
#include "tools/model/registry_scanner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/memory_registry.h"

namespace Tarnwell {
namespace {

using namespace std::string_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr RegistryRootKey kUser = RegistryRootKey::kCurrentUser;
constexpr RegistryRootKey kMachine = RegistryRootKey::kLocalMachine;

class RecordedPulses : public ScanProgress {
 public:
  void Pulse(const std::string& message) override { messages.push_back(message); }
  std::vector<std::string> messages;
};

// Adds keys below parent until the root holds count keys in all (the root included).
void AddKeys(MemoryRegistry& registry, RegistryRootKey root, const std::string& parent, int count) {
  // The parent counts as the first key, so the loop adds Key2 to Keycount beneath it. With the
  // root's own entry the scan then finds count + 1 keys, so a count of 150 gives 151.
  registry.AddKey(root, parent);
  for (int i = 2; i <= count; ++i) registry.AddKey(root, parent + "\\Key" + std::to_string(i));
}

std::vector<std::string> Paths(const RegistryKeyMap& keys) {
  std::vector<std::string> paths;
  for (const auto& [path, entry] : keys) paths.push_back(path);
  return paths;
}

TEST(RegistryScannerTest, KeysValuesAndSubkeysOfBothRootsInKeyOrder) {
  MemoryRegistry registry;
  registry.SetValue(kUser, "Environment", "", kRegSz, "default\0"s);
  registry.SetValue(kUser, "Environment", "TEMP", kRegExpandSz, "%USERPROFILE%\\Temp\0"s);
  registry.SetValue(kUser, "Environment", "Count", kRegDword, "\x07\0\0\0"s);
  registry.AddKey(kUser, "AB");
  registry.AddKey(kUser, "A\\B");
  registry.AddKey(kUser, "Ab");
  registry.AddKey(kMachine, "Software");

  const RegistryKeyMap keys = ScanRegistry(registry, nullptr);
  // Byte order: '\' sorts after upper-case letters and before lower-case ones.
  EXPECT_THAT(Paths(keys), ElementsAre("HKEY_CURRENT_USER", "HKEY_CURRENT_USER\\A", "HKEY_CURRENT_USER\\AB",
                                       "HKEY_CURRENT_USER\\A\\B", "HKEY_CURRENT_USER\\Ab",
                                       "HKEY_CURRENT_USER\\Environment", "HKEY_LOCAL_MACHINE",
                                       "HKEY_LOCAL_MACHINE\\Software"));
  // Subkey names keep the order the registry enumerated them in, not the byte order used for the
  // map's paths.
  EXPECT_THAT(keys.at("HKEY_CURRENT_USER").subkeys, ElementsAre("Environment", "AB", "A", "Ab"));

  const RegistryKeyEntry& environment = keys.at("HKEY_CURRENT_USER\\Environment");
  EXPECT_EQ(environment.path, "HKEY_CURRENT_USER\\Environment");
  // Values also keep their enumeration order. The data field is the formatted text with the
  // trailing NUL dropped, while rawData keeps the stored bytes.
  ASSERT_EQ(environment.values.size(), 3u);
  EXPECT_EQ(environment.values[0].name, "");  // the default value
  EXPECT_EQ(environment.values[0].data, "default");
  EXPECT_EQ(environment.values[1].name, "TEMP");
  EXPECT_EQ(environment.values[1].type, kRegExpandSz);
  EXPECT_EQ(environment.values[1].data, "%USERPROFILE%\\Temp");
  EXPECT_EQ(environment.values[1].rawData, "%USERPROFILE%\\Temp\0"s);
  // The four little-endian bytes 07 00 00 00 read as DWORD 7, shown in decimal and in hex.
  EXPECT_EQ(environment.values[2].data, "7 (0x7)");
  EXPECT_THAT(environment.subkeys, IsEmpty());
  EXPECT_EQ(registry.OpenKeyCount(), 0u);
}

TEST(RegistryScannerTest, KeyCounterRunsAcrossBothRoots) {
  MemoryRegistry registry;
  AddKeys(registry, kUser, "Software", 150);  // with the root: 151 keys
  AddKeys(registry, kMachine, "Software", 250);  // 251 more, 402 in all
  RecordedPulses pulses;

  const RegistryKeyMap keys = ScanRegistry(registry, &pulses);
  EXPECT_EQ(keys.size(), 402u);
  // The counter is shared across both roots and is not reset at HKEY_LOCAL_MACHINE. Pulses
  // therefore fall at keys 200 and 400 of 402, and the last two keys send none.
  EXPECT_THAT(pulses.messages, ElementsAre("Scanning... (200 keys)", "Scanning... (400 keys)"));
}

TEST(RegistryScannerTest, StopsBelowDepthSixAndKeepsFewKeysOpen) {
  MemoryRegistry registry;
  registry.AddKey(kUser, "L1\\L2\\L3\\L4\\L5\\L6\\L7\\L8");
  registry.AddKey(kUser, "L1\\L2\\L3\\L4\\L5\\L6\\Other");

  const RegistryKeyMap keys = ScanRegistry(registry, nullptr);
  const std::string depthSix = "HKEY_CURRENT_USER\\L1\\L2\\L3\\L4\\L5\\L6";
  ASSERT_EQ(keys.count(depthSix), 1u);
  // The depth-six key is still read, so both child names are listed, but neither child gets an
  // entry of its own.
  EXPECT_THAT(keys.at(depthSix).subkeys, ElementsAre("L7", "Other"));
  EXPECT_EQ(keys.count(depthSix + "\\L7"), 0u);
  EXPECT_EQ(keys.count(depthSix + "\\Other"), 0u);
  EXPECT_EQ(keys.size(), 8u);  // the root, L1 to L6, and the root HKEY_LOCAL_MACHINE
  // At most seven keys are open at once: the root plus one key for each level from L1 to L6.
  EXPECT_LE(registry.MostKeysOpenAtOnce(), 7u);  // one per level
  EXPECT_EQ(registry.OpenKeyCount(), 0u);
}

TEST(RegistryScannerTest, FailingKeysAndIndicesAreSkipped) {
  MemoryRegistry registry;
  registry.AddKey(kUser, "Software\\Denied\\Child");
  // Denied exists and is listed among Software's subkeys, but opening it fails, so neither Denied
  // nor Child gets an entry.
  registry.DenyOpen(kUser, "Software\\Denied");
  registry.AddKey(kUser, "Software\\Fine");
  for (const char* name : {"v0", "v1", "v2"}) registry.SetValue(kUser, "Software\\Values", name, kRegSz, name);
  registry.FailValueIndex(kUser, "Software\\Values", 1);
  registry.FailSubkeyIndex(kUser, "Software", 2);  // "Values"
  registry.AddKey(kMachine, "Software");
  registry.DenyOpen(kMachine, "");  // a root that cannot be opened

  const RegistryKeyMap keys = ScanRegistry(registry, nullptr);
  EXPECT_THAT(Paths(keys), ElementsAre("HKEY_CURRENT_USER", "HKEY_CURRENT_USER\\Software",
                                       "HKEY_CURRENT_USER\\Software\\Fine"));
  // Values is missing from the list because its enumeration index failed. Denied stays because
  // only its open failed. The unopenable HKEY_LOCAL_MACHINE root adds no entry at all.
  EXPECT_THAT(keys.at("HKEY_CURRENT_USER\\Software").subkeys, ElementsAre("Denied", "Fine"));

  RegistryKeyMap values;
  int32_t counter = 0;
  // ScanKey is called directly on Software\Values with its own map and counter, because the failed
  // subkey index stops ScanRegistry from ever reaching that key.
  ScanKey(registry, kUser, "HKEY_CURRENT_USER", "Software\\Values", 2, values, nullptr, counter);
  ASSERT_EQ(values.size(), 1u);
  const std::vector<RegistryValueEntry>& read = values.begin()->second.values;
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].name, "v0");
  EXPECT_EQ(read[1].name, "v2");
  EXPECT_EQ(counter, 1);
}

TEST(RegistryScannerTest, KeyThatFailsEveryIndexStillEnds) {
  MemoryRegistry registry;
  registry.SetValue(kUser, "Vanishing", "v", kRegSz, "x");
  registry.AddKey(kUser, "Vanishing\\Child");
  // Vanishing opens, but every value index and subkey index fails. Its entry is therefore left
  // empty, yet the scan must still finish and go on to After.
  registry.FailEveryIndex(kUser, "Vanishing");
  registry.AddKey(kUser, "After");
  // Up to 63 failing indices in a row are passed over.
  for (uint32_t index = 0; index < 63; ++index) registry.FailSubkeyIndex(kUser, "Gaps", index);
  for (int i = 0; i < 64; ++i) registry.AddKey(kUser, "Gaps\\K" + std::to_string(i));

  const RegistryKeyMap keys = ScanRegistry(registry, nullptr);
  const RegistryKeyEntry& vanishing = keys.at("HKEY_CURRENT_USER\\Vanishing");
  EXPECT_THAT(vanishing.values, IsEmpty());
  EXPECT_THAT(vanishing.subkeys, IsEmpty());
  EXPECT_EQ(keys.count("HKEY_CURRENT_USER\\After"), 1u);
  EXPECT_THAT(keys.at("HKEY_CURRENT_USER\\Gaps").subkeys, ElementsAre("K63"));
  EXPECT_EQ(registry.OpenKeyCount(), 0u);
}

TEST(RegistryScannerTest, CancelledScanStopsDescending) {
  // Cancels at the first pulse (key 200): the scan then opens no further key.
  class CancelAtFirstPulse : public ScanProgress {
   public:
    void Pulse(const std::string&) override { cancelled = true; }
    bool Cancelled() const override { return cancelled; }
    bool cancelled = false;
  };
  MemoryRegistry registry;
  for (int i = 0; i < 1000; ++i) registry.AddKey(kUser, "K" + std::to_string(i));
  registry.AddKey(kMachine, "Software");
  CancelAtFirstPulse progress;
  const RegistryKeyMap keys = ScanRegistry(registry, &progress);
  // The pulse came at key 200 and no key was recorded after it, so HKEY_LOCAL_MACHINE is never
  // reached. Every key opened before the stop is still closed.
  EXPECT_EQ(keys.size(), 200u);
  EXPECT_EQ(keys.count("HKEY_LOCAL_MACHINE"), 0u);
  EXPECT_EQ(registry.OpenKeyCount(), 0u);
}

}  // namespace
}  // namespace Tarnwell
