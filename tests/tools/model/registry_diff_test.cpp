/*
 * Checks how DiffSnapshots compares two registry key maps and lists what changed between them.
 * Inputs come from scanning an in-memory registry, from a snapshot saved to a file and loaded
 * again, or from the Snapshot helper's compact lines. Describe flattens each record into one
 * string, so a whole ordered list can be matched at once. The tests pin down which differences
 * count, the order of the records and how the unnamed default value is matched.
 */
#include "tools/model/registry_diff.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/memory_registry.h"
#include "support/test_support.h"
#include "tools/model/registry_scanner.h"
#include "tools/model/registry_snapshot_file.h"

namespace Tarnwell {
namespace {

using namespace std::string_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A key map from "path" and "path|name|type|text" lines; a value line adds to its key.
RegistryKeyMap Snapshot(const std::vector<std::string>& lines) {
  // A bare path line makes an empty key. A value line needs all three bars; its type is parsed as
  // a decimal number and its raw bytes are left empty.
  RegistryKeyMap keys;
  for (const std::string& line : lines) {
    const size_t bar = line.find('|');
    const std::string path = line.substr(0, bar);
    keys[path].path = path;
    if (bar == std::string::npos) continue;
    const size_t typeBar = line.find('|', bar + 1);
    const size_t textBar = line.find('|', typeBar + 1);
    keys[path].values.push_back({line.substr(bar + 1, typeBar - bar - 1),
                                 static_cast<uint32_t>(std::stoul(line.substr(typeBar + 1, textBar - typeBar - 1))),
                                 line.substr(textBar + 1), ""});
  }
  return keys;
}

// "<kind> <key path> <value name> <before> -> <after>" per record.
std::vector<std::string> Describe(const std::vector<RegistryDiff>& diffs) {
  std::vector<std::string> lines;
  for (const RegistryDiff& diff : diffs) {
    // The kind is printed as its number, which is why the expected lines start with digits.
    lines.push_back(std::to_string(static_cast<int>(diff.kind)) + " " + diff.keyPath + " <" + diff.valueName + "> <" +
                    diff.before + "> -> <" + diff.after + ">");
  }
  return lines;
}

TEST(RegistryDiffTest, IdenticalSnapshotsHaveNoChangesAlsoWhenOneWasReadFromAFile) {
  MemoryRegistry registry;
  // The s suffix keeps the embedded NUL bytes in the value data.
  registry.SetValue(RegistryRootKey::kCurrentUser, "Environment", "", kRegSz, "x\0"s);
  registry.SetValue(RegistryRootKey::kCurrentUser, "Environment\\Sub", "n", kRegDword, "\x01\0\0\0"s);
  registry.SetValue(RegistryRootKey::kLocalMachine, "Software", "b", kRegBinary, "\x01\x02"s);
  const RegistryKeyMap scanned = ScanRegistry(registry, nullptr);
  TestKit::ScopedTempDir dir;
  ASSERT_TRUE(SaveSnapshotFile(scanned, dir / "s.regsnapshot"));
  RegistryKeyMap loaded;  // no subkey lists, no raw bytes
  ASSERT_TRUE(LoadSnapshotFile(dir / "s.regsnapshot", loaded));

  // Matching the scan both ways, despite what loading loses, shows that the comparison looks only
  // at which keys exist and at value names and texts.
  EXPECT_THAT(DiffSnapshots(scanned, scanned), IsEmpty());
  EXPECT_THAT(DiffSnapshots(scanned, loaded), IsEmpty());
  EXPECT_THAT(DiffSnapshots(loaded, scanned), IsEmpty());
  EXPECT_THAT(DiffSnapshots({}, {}), IsEmpty());
}

// Deleted keys come first in path order, without their values listed apart. Then each added key
// follows, with its values in stored order and unnamed ones shown as "(Default)". Then, in kept
// keys, changed and removed values come by name, followed by the new values by name. A change of
// type alone, as for "same", gives no record.
TEST(RegistryDiffTest, RecordsComeInKeyAndValueOrder) {
  const RegistryKeyMap before = Snapshot({
      "HKEY_CURRENT_USER",
      "HKEY_CURRENT_USER\\Gone|v|1|deleted with its key",
      "HKEY_CURRENT_USER\\Gone\\Child",
      "HKEY_CURRENT_USER\\Kept|z|1|old",
      "HKEY_CURRENT_USER\\Kept|removed|1|r",
      "HKEY_CURRENT_USER\\Kept||1|old default",
      "HKEY_CURRENT_USER\\Kept|same|1|%PATH%",
      "HKEY_CURRENT_USER\\Kept|a|1|same",
      "HKEY_LOCAL_MACHINE",
      "HKEY_LOCAL_MACHINE\\Zgone",
  });
  const RegistryKeyMap after = Snapshot({
      "HKEY_CURRENT_USER",
      "HKEY_CURRENT_USER\\Added|A|1|a text",
      "HKEY_CURRENT_USER\\Added|B|4|1 (0x1)",
      "HKEY_CURRENT_USER\\AddedToo|z|1|first",
      "HKEY_CURRENT_USER\\AddedToo||1|",
      "HKEY_CURRENT_USER\\AddedToo|(Default)|1|named",
      "HKEY_CURRENT_USER\\Kept|new2|1|n2",
      "HKEY_CURRENT_USER\\Kept|z|1|new",
      "HKEY_CURRENT_USER\\Kept||1|new default",
      "HKEY_CURRENT_USER\\Kept|same|2|%PATH%",  // type changed, text not
      "HKEY_CURRENT_USER\\Kept|new1|1|n1",
      "HKEY_CURRENT_USER\\Kept|a|1|same",
  });

  EXPECT_THAT(Describe(DiffSnapshots(before, after)),
              ElementsAre("1 HKEY_CURRENT_USER\\Gone <> <> -> <>",
                          "1 HKEY_CURRENT_USER\\Gone\\Child <> <> -> <>",
                          "1 HKEY_LOCAL_MACHINE <> <> -> <>",
                          "1 HKEY_LOCAL_MACHINE\\Zgone <> <> -> <>",
                          "0 HKEY_CURRENT_USER\\Added <> <> -> <>",
                          "3 HKEY_CURRENT_USER\\Added <A> <> -> <a text>",
                          "3 HKEY_CURRENT_USER\\Added <B> <> -> <1 (0x1)>",
                          "0 HKEY_CURRENT_USER\\AddedToo <> <> -> <>",
                          "3 HKEY_CURRENT_USER\\AddedToo <z> <> -> <first>",
                          "3 HKEY_CURRENT_USER\\AddedToo <(Default)> <> -> <>",
                          "3 HKEY_CURRENT_USER\\AddedToo <(Default)> <> -> <named>",
                          "5 HKEY_CURRENT_USER\\Kept <(Default)> <old default> -> <new default>",
                          "4 HKEY_CURRENT_USER\\Kept <removed> <r> -> <>",
                          "5 HKEY_CURRENT_USER\\Kept <z> <old> -> <new>",
                          "3 HKEY_CURRENT_USER\\Kept <new1> <> -> <n1>",
                          "3 HKEY_CURRENT_USER\\Kept <new2> <> -> <n2>"));
}

TEST(RegistryDiffTest, DefaultValueAndValueNamedDefaultAreOneName) {
  // In a key both hold, the later of the two decides the text compared.
  const RegistryKeyMap before = Snapshot({"K|(Default)|1|one", "K||1|two"});
  // The later entry in before is "two", which equals the single "(Default)" in the first after
  // map, so nothing is recorded.
  EXPECT_THAT(DiffSnapshots(before, Snapshot({"K|(Default)|1|two"})), IsEmpty());
  // Here the later after entry, "three", is compared with "two", giving one modified record under
  // the name "(Default)".
  EXPECT_THAT(Describe(DiffSnapshots(before, Snapshot({"K||1|two", "K|(Default)|1|three"}))),
              ElementsAre("5 K <(Default)> <two> -> <three>"));
}

}  // namespace
}  // namespace Tarnwell
