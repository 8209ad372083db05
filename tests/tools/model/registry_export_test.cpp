// The toolkit's export writers: the change list as CSV (read back with Python's csv module),
// as a text report (compared byte for byte with cmp) and as a ".reg" file, a snapshot as a
// ".reg" file, and the small path and argument checks.
#include "tools/model/registry_export.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/atomic_file.h"
#include "platform/registry_backend.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::RunShell;
using TestKit::ScopedTempDir;
using TestKit::ShellQuote;

// Fields are kind, key path, value name, before and after. The texts hold a comma with double
// quotes, a lone line feed and a value of two quotes, so that CSV quoting and the report's raw
// output are both exercised.
std::vector<RegistryDiff> SampleChanges() {
  return {
      {RegistryDiffKind::KeyDeleted, "HKEY_CURRENT_USER\\Old", "", "", ""},
      {RegistryDiffKind::KeyAdded, "HKEY_CURRENT_USER\\New", "", "", ""},
      {RegistryDiffKind::ValueAdded, "HKEY_CURRENT_USER\\New", "(Default)", "", "first, \"second\""},
      {RegistryDiffKind::ValueAdded, "HKEY_CURRENT_USER\\New", "Lines", "", "\n"},
      {RegistryDiffKind::ValueDeleted, "HKEY_LOCAL_MACHINE\\Soft", "Gone", "\"\"", ""},
      {RegistryDiffKind::ValueModified, "HKEY_LOCAL_MACHINE\\Soft", "Count", "1 (0x1)", "2 (0x2)"},
  };
}

// The expected rows are built with a lambda that mimics Python's repr, escaping only line feeds
// and backslashes. That is enough because no cell holds a single quote or another control
// character.
TEST(RegistryExportTest, CsvReadsBackFieldByFieldWithPython) {
  ScopedTempDir dir;
  const std::string csv = dir / "changes.csv";
  const std::vector<RegistryDiff> changes = SampleChanges();
  ASSERT_TRUE(WriteFileAtomically(csv, ChangesAsCsv(changes)));
  // Python prints each cell as repr, one row a line, so line feeds inside cells stay visible.
  const auto read = RunShell("python3 -c 'import csv,sys\nfor row in csv.reader(open(sys.argv[1], newline=\"\")): "
                             "print(repr(row))' " +
                             ShellQuote(csv));
  ASSERT_EQ(read.exitCode, 0) << read.out;
  // The header row comes first, then one row per change in list order.
  std::string expected = "['Change Type', 'Key Path', 'Value Name', 'Before', 'After']\n";
  auto repr = [](const std::string& text) {
    std::string out = "'";
    for (char c : text)
      out += c == '\n' ? std::string("\\n") : c == '\\' ? std::string("\\\\") : std::string(1, c);
    return out + "'";
  };
  for (const RegistryDiff& change : changes) {
    expected += "[" + repr(DiffKindName(change.kind)) + ", " + repr(change.keyPath) + ", " + repr(change.valueName) +
                ", " + repr(change.before) + ", " + repr(change.after) + "]\n";
  }
  EXPECT_EQ(read.out, expected);
  // The quoting itself: a lone line feed, two quotes, a bare field.
  const std::string text = ChangesAsCsv(changes);
  // A field holding a line feed is quoted. The two-quote value becomes six quotes: each quote is
  // doubled and the whole is wrapped. Spaces and parentheses alone leave a field bare, and every
  // row ends with CR LF.
  EXPECT_NE(text.find(",Lines,,\"\n\"\r\n"), std::string::npos);
  EXPECT_NE(text.find(",Gone,\"\"\"\"\"\",\r\n"), std::string::npos);
  EXPECT_NE(text.find("Value Modified,HKEY_LOCAL_MACHINE\\Soft,Count,1 (0x1),2 (0x2)\r\n"), std::string::npos);
}

// The report groups records under a bracketed key path, printed after a blank line whenever the
// path changes. Kind names are padded to 18 characters before the quoted value name. Before
// appears only for deleted and modified values and After only for added and modified ones, and a
// value's line feed is written as is.
TEST(RegistryExportTest, TextReportMatchesAHandMadeFileByteForByte) {
  ScopedTempDir dir;
  const std::string written = dir / "report.txt";
  const std::string expected = dir / "expected.txt";
  ASSERT_TRUE(WriteFileAtomically(written, ChangesAsTextReport(SampleChanges())));
  // The expected file is written in binary mode so its CR LF pairs reach cmp unchanged.
  std::ofstream(expected, std::ios::binary) << "Registry Changes Report\r\n"
                                               "=======================\r\n"
                                               "Total changes: 6\r\n"
                                               "\r\n"
                                               "\r\n[HKEY_CURRENT_USER\\Old]\r\n"
                                               "  Key Deleted\r\n"
                                               "\r\n[HKEY_CURRENT_USER\\New]\r\n"
                                               "  Key Added\r\n"
                                               "  Value Added       \"(Default)\"\r\n"
                                               "    After:  first, \"second\"\r\n"
                                               "  Value Added       \"Lines\"\r\n"
                                               "    After:  \n\r\n"
                                               "\r\n[HKEY_LOCAL_MACHINE\\Soft]\r\n"
                                               "  Value Deleted     \"Gone\"\r\n"
                                               "    Before: \"\"\r\n"
                                               "  Value Modified    \"Count\"\r\n"
                                               "    Before: 1 (0x1)\r\n"
                                               "    After:  2 (0x2)\r\n";
  EXPECT_EQ(RunShell("cmp " + ShellQuote(written) + " " + ShellQuote(expected)).exitCode, 0);
}

// Values with raw bytes keep their type. A string becomes quoted text without its terminating NUL
// and with doubled backslashes. A DWORD is read little-endian into eight hex digits. Other types
// are listed as hex bytes, the expandable and multi-string ones with a zero byte after each raw
// byte. The loaded key has no raw bytes, so its string comes from the text and its DWORD appears
// only as a comment.
TEST(RegistryExportTest, RegFilesWriteRawBytesEscapedNamesAndKeepTypes) {
  RegistryKeyMap keys;
  RegistryKeyEntry& key = keys["HKEY_CURRENT_USER\\App"];
  key.path = "HKEY_CURRENT_USER\\App";
  key.values = {
      {"", kRegSz, "C:\\dir", std::string("C:\\dir\0", 7)},
      {"say \"hi\"", kRegDword, "255 (0xff)", std::string("\xff\0\0\0", 4)},
      {"Big", kRegQword, "1", std::string("\x01\0\0\0\0\0\0\0", 8)},
      {"Bin", kRegBinary, "de ad ", "\xde\xad"},
      {"Exp", kRegExpandSz, "%A%", "%A%"},
      {"Multi", kRegMultiSz, "a | b", std::string("a\0b\0\0", 5)},
      {"Odd", 5, "(type=5, 1 bytes)", "\x07"},
  };
  RegistryKeyEntry& loaded = keys["HKEY_LOCAL_MACHINE\\Loaded"];
  loaded.path = "HKEY_LOCAL_MACHINE\\Loaded";
  loaded.values = {{"Text", kRegSz, "a\\b", ""}, {"Num", kRegDword, "1 (0x1)", ""}};
  EXPECT_EQ(SnapshotAsRegFile(keys),
            "Windows Registry Editor Version 5.00\r\n\r\n"
            "[HKEY_CURRENT_USER\\App]\r\n"
            "@=\"C:\\\\dir\"\r\n"
            "\"say \\\"hi\\\"\"=dword:000000ff\r\n"
            "\"Big\"=hex(b):01,00,00,00,00,00,00,00\r\n"
            "\"Bin\"=hex:de,ad\r\n"
            "\"Exp\"=hex(2):25,00,41,00,25,00\r\n"
            "\"Multi\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n"
            "\"Odd\"=hex(5):07\r\n"
            "\r\n"
            "[HKEY_LOCAL_MACHINE\\Loaded]\r\n"
            "\"Text\"=\"a\\\\b\"\r\n"
            "; Num (type 4): 1 (0x1)\r\n"
            "\r\n");

  // The deleted key becomes a comment line and a deleted value is written as "=-". Each key's
  // header appears once, before its first written record, and the modified key that the map does
  // not hold writes nothing.
  const std::vector<RegistryDiff> changes = {
      {RegistryDiffKind::KeyDeleted, "HKEY_CURRENT_USER\\Old", "", "", ""},
      {RegistryDiffKind::ValueModified, "HKEY_CURRENT_USER\\App", "(Default)", "C:\\", "C:\\dir"},
      {RegistryDiffKind::ValueDeleted, "HKEY_CURRENT_USER\\App", "Gone", "x", ""},
      {RegistryDiffKind::KeyAdded, "HKEY_LOCAL_MACHINE\\Loaded", "", "", ""},
      {RegistryDiffKind::ValueAdded, "HKEY_LOCAL_MACHINE\\Loaded", "Num", "", "1 (0x1)"},
      {RegistryDiffKind::KeyModified, "HKEY_LOCAL_MACHINE\\Other", "", "", ""},
  };
  EXPECT_EQ(ChangesAsRegFile(changes, keys),
            "Windows Registry Editor Version 5.00\r\n\r\n"
            "; Registry changes export\r\n"
            "; Note: deleted keys/values are shown as comments only\r\n\r\n"
            "; DELETED KEY: HKEY_CURRENT_USER\\Old\r\n"
            "\r\n[HKEY_CURRENT_USER\\App]\r\n"
            "@=\"C:\\\\dir\"\r\n"
            "\"Gone\"=-\r\n"
            "\r\n[HKEY_LOCAL_MACHINE\\Loaded]\r\n"
            "; Num (type 4): 1 (0x1)\r\n");
}

// The extension check is case-sensitive, so "report.CSV" gains a second extension, and ".c" is too
// short to end in ".csv". Arguments may hold spaces and UTF-8, but may not be empty or contain a
// double quote, a tab, a line feed or DEL.
TEST(RegistryExportTest, EnsureExtensionAndSafeArguments) {
  const std::pair<const char*, const char*> extensions[] = {
      {"report", "report.csv"}, {"report.csv", "report.csv"}, {"report.CSV", "report.CSV.csv"},
      {".c", ".c.csv"},         {"a.txt", "a.txt.csv"},
  };
  for (const auto& [path, expected] : extensions) {
    std::string changed = path;
    EnsureExtension(changed, ".csv");
    EXPECT_EQ(changed, expected) << path;
  }
  EXPECT_TRUE(IsSafeCommandArgument("/home/me/My Backups/r\xc3\xa9gistre.reg"));
  for (const char* refused : {"", "a\"b", "a\tb", "a\nb", "a\x7f"}) EXPECT_FALSE(IsSafeCommandArgument(refused));
}

TEST(RegistryExportTest, KindNames) {
  EXPECT_EQ(DiffKindName(RegistryDiffKind::KeyModified), "Key Modified");
  // A kind value outside the enumeration gets the name "Unknown".
  EXPECT_EQ(DiffKindName(static_cast<RegistryDiffKind>(9)), "Unknown");
}

}  // namespace
}  // namespace Tarnwell
