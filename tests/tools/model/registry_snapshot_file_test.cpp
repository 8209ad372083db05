/*
 * Saves registry key maps to a text snapshot file, loads them back, and checks what survives the
 * round trip. Paths, value names, types and formatted text are kept, but raw bytes and subkey
 * lists are not. The file starts with a REGSNAPSHOT_V1 line, followed by KEY lines, each with its
 * VALUE lines after it. Fields are split by tabs, and the value text comes last. KEYX and VALUEX
 * lines carry backslash escapes for text the plain lines cannot hold.
 */
#include "tools/model/registry_snapshot_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/registry_backend.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using namespace std::string_literals;
using ::testing::IsEmpty;
using TestKit::ReadFile;
using TestKit::WriteFile;

RegistryKeyEntry Key(const std::string& path, std::vector<RegistryValueEntry> values = {}) {
  RegistryKeyEntry entry;
  entry.path = path;
  entry.values = std::move(values);
  return entry;
}

RegistryKeyMap Keys(std::vector<RegistryKeyEntry> entries) {
  RegistryKeyMap keys;
  for (RegistryKeyEntry& entry : entries) keys[entry.path] = std::move(entry);
  return keys;
}

// What a file keeps of keys: paths, and each value's name, type and text.
std::string Describe(const RegistryKeyMap& keys) {
  std::string text;
  for (const auto& [path, entry] : keys) {
    // Marks an entry whose own path differs from its map key, and only flags subkeys and raw
    // bytes. Comparing two descriptions therefore shows whether a load dropped or altered them.
    text += "[" + path + "]" + (entry.path == path ? "" : " path " + entry.path) +
            (entry.subkeys.empty() ? "" : " with subkeys") + "\n";
    for (const RegistryValueEntry& value : entry.values) {
      text += "  <" + value.name + "> " + std::to_string(value.type) + " <" + value.data + ">" +
              (value.rawData.empty() ? "" : " raw") + "\n";
    }
  }
  return text;
}

// Writes the content to a fresh temporary file and loads it into an empty map, reporting the load
// result through ok.
RegistryKeyMap Read(const std::string& content, bool& ok) {
  TestKit::ScopedTempDir dir;
  WriteFile(dir / "s.regsnapshot", content);
  RegistryKeyMap keys;
  ok = LoadSnapshotFile(dir / "s.regsnapshot", keys);
  return keys;
}

TEST(RegistrySnapshotFileTest, WritesThePlainFormAndReadsItBack) {
  TestKit::ScopedTempDir dir;
  RegistryKeyMap keys = Keys({Key("HKEY_CURRENT_USER"),
                              Key("HKEY_CURRENT_USER\\Environment", {{"TEMP", kRegSz, "C:\\Temp", "C:\\Temp\0"s}})});
  // Subkeys and raw bytes are set here, yet neither appears in the written text or the loaded
  // description, so neither is saved.
  keys.begin()->second.subkeys = {"Environment"};
  ASSERT_TRUE(SaveSnapshotFile(keys, dir / "s.regsnapshot"));
  EXPECT_EQ(ReadFile(dir / "s.regsnapshot"),
            "REGSNAPSHOT_V1\nKEY\tHKEY_CURRENT_USER\nKEY\tHKEY_CURRENT_USER\\Environment\nVALUE\tTEMP\t1\tC:\\Temp\n");

  RegistryKeyMap loaded;
  ASSERT_TRUE(LoadSnapshotFile(dir / "s.regsnapshot", loaded));
  EXPECT_EQ(Describe(loaded), "[HKEY_CURRENT_USER]\n[HKEY_CURRENT_USER\\Environment]\n  <TEMP> 1 <C:\\Temp>\n");
}

TEST(RegistrySnapshotFileTest, EveryNameAndTextReadsBackWhole) {
  const std::string longText(100000, 'x');
  const RegistryKeyMap keys = Keys({
      Key("HKEY_CURRENT_USER\\Plain", {{"", kRegSz, "default", ""},
                                       {"tabs", kRegSz, "a\tb\t\tc", ""},
                                       {"slash\\name", kRegExpandSz, "%A%\\b\\t", ""},
                                       {"long", kRegSz, longText, ""},
                                       {"bin", kRegBinary, "01 ab ...", ""},
                                       {"odd type", 4294967295u, "(type=4294967295, 0 bytes)", ""}}),
      Key("HKEY_CURRENT_USER\\Escaped", {{"tab\tname", kRegSz, "x", ""},
                                         {"lf\nname", kRegSz, "y", ""},
                                         {"text", kRegMultiSz, "line1\nline2\\n\r\nend\r", ""},
                                         {"", kRegSz, "\\", ""}}),
      Key("HKEY_CURRENT_USER\\Line\nbreak\\Key", {{"v", kRegSz, "plain", ""}}),
      Key("HKEY_LOCAL_MACHINE"),
  });
  TestKit::ScopedTempDir dir;
  ASSERT_TRUE(SaveSnapshotFile(keys, dir / "s.regsnapshot"));
  RegistryKeyMap loaded;
  ASSERT_TRUE(LoadSnapshotFile(dir / "s.regsnapshot", loaded));
  EXPECT_EQ(Describe(loaded), Describe(keys));

  // Only what the plain form cannot hold is escaped, so a reader of the plain form skips
  // those lines and reads the rest as before.
  const std::string text = ReadFile(dir / "s.regsnapshot");
  // A backslash alone needs no escape, so a plain VALUE line holds the text as it is. Tabs in the
  // data are also kept plain, because the data is the last field.
  EXPECT_NE(text.find("\nVALUE\tslash\\name\t2\t%A%\\b\\t\n"), std::string::npos);
  EXPECT_NE(text.find("\nVALUE\ttabs\t1\ta\tb\t\tc\n"), std::string::npos);
  // A tab in the name, or a line end in the data, makes the line a VALUEX. On such a line,
  // backslash, tab, LF and CR are each written as a two-character escape.
  EXPECT_NE(text.find("\nVALUEX\ttab\\tname\t1\tx\n"), std::string::npos);
  EXPECT_NE(text.find("\nVALUEX\ttext\t7\tline1\\nline2\\\\n\\r\\nend\\r\n"), std::string::npos);
  EXPECT_NE(text.find("\nVALUE\t\t1\t\\\n"), std::string::npos);
  // Under a KEYX line even a plain value is written as VALUEX. A plain-form reader that skips the
  // key then skips its values too, instead of adding them to the key before.
  EXPECT_NE(text.find("\nKEYX\tHKEY_CURRENT_USER\\\\Line\\nbreak\\\\Key\nVALUEX\tv\t1\tplain\n"), std::string::npos);
}

TEST(RegistrySnapshotFileTest, ReadsThePlainFormLineByLine) {
  bool ok = false;
  // Lines that cannot be read are passed over: values before any key, blank or tabless lines,
  // unknown tags, and VALUE lines with fewer than four fields. A repeated KEY starts its entry
  // afresh, so gone is lost, and trailing CRs are cut. A non-numeric type reads as 0 and 7x reads
  // as 7. VALUEX keeps an unknown escape and a lone final backslash as they are written.
  const RegistryKeyMap keys = Read(
      "REGSNAPSHOT_V1\r\n"
      "VALUE\tearly\t1\tbefore any key\n"
      "KEY\tHKEY_CURRENT_USER\\A\r\n"
      "VALUE\tgone\t1\treplaced below\n"
      "KEY\tHKEY_CURRENT_USER\\B\n"
      "\n"
      "no tab here\n"
      "OTHER\tline\n"
      "VALUE\ttoo few\t1\n"
      "VALUE\ttype\tnot a number\tdata\n"
      "VALUE\twide\t7x\tall\tthe\trest\r\r\n"
      "KEY\tHKEY_CURRENT_USER\\A\n"
      "VALUE\t\t1\tthe default\n"
      "VALUEX\tescaped\\tname\t1\ta\\\\b\\q\\\n"
      "KEY\tHKEY_CURRENT_USER\\Last",  // no line feed at the end
      ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(Describe(keys),
            "[HKEY_CURRENT_USER\\A]\n"
            "  <> 1 <the default>\n"
            "  <escaped\tname> 1 <a\\b\\q\\>\n"
            "[HKEY_CURRENT_USER\\B]\n"
            "  <type> 0 <data>\n"
            "  <wide> 7 <all\tthe\trest>\n"
            "[HKEY_CURRENT_USER\\Last]\n");
}

TEST(RegistrySnapshotFileTest, FirstLineDecides) {
  // Only the exact header is accepted, with an optional CR before the line feed. A byte-order
  // mark, a trailing space or tab, a leading blank line or another version fails, and the map
  // stays empty.
  const struct {
    std::string content;
    bool ok;
  } cases[] = {
      {"REGSNAPSHOT_V1", true},
      {"REGSNAPSHOT_V1\n", true},
      {"REGSNAPSHOT_V1\r\n", true},
      {"", false},
      {"\nREGSNAPSHOT_V1\n", false},
      {"REGSNAPSHOT_V1 \nKEY\tHKEY_CURRENT_USER\n", false},
      {"\xEF\xBB\xBFREGSNAPSHOT_V1\nKEY\tHKEY_CURRENT_USER\n", false},
      {"REGSNAPSHOT_V2\n", false},
      {"REGSNAPSHOT_V1\tKEY\n", false},
  };
  for (const auto& c : cases) {
    // ok starts as the opposite of the expected result, so a flag the load never set would fail
    // the check.
    bool ok = !c.ok;
    EXPECT_THAT(Read(c.content, ok), IsEmpty()) << c.content;
    EXPECT_EQ(ok, c.ok) << c.content;
  }
}

TEST(RegistrySnapshotFileTest, FailuresLeaveTheMapAndTheFileAsTheyWere) {
  TestKit::ScopedTempDir dir;
  const RegistryKeyMap old = Keys({Key("HKEY_CURRENT_USER\\Old", {{"v", kRegSz, "1", ""}})});
  RegistryKeyMap keys = old;
  WriteFile(dir / "bad.regsnapshot", "REGSNAPSHOT_V0\nKEY\tHKEY_CURRENT_USER\\New\n");
  // A wrong header, a missing file and a folder each fail, and the map still holds the old key.
  EXPECT_FALSE(LoadSnapshotFile(dir / "bad.regsnapshot", keys));
  EXPECT_FALSE(LoadSnapshotFile(dir / "missing.regsnapshot", keys));
  EXPECT_FALSE(LoadSnapshotFile(dir.Path(), keys));  // a folder
  EXPECT_EQ(Describe(keys), Describe(old));

  EXPECT_FALSE(SaveSnapshotFile(old, dir / "no such folder/s.regsnapshot"));
  WriteFile(dir / "taken/kept", "kept");
  // Saving onto an existing folder fails and leaves the folder's contents untouched.
  EXPECT_FALSE(SaveSnapshotFile(old, dir / "taken"));  // a folder in the way
  EXPECT_EQ(ReadFile(dir / "taken/kept"), "kept");
}

}  // namespace
}  // namespace Tarnwell
