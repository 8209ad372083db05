// The workbook reader on small hand-made archives: cell values by type, names with prefixes and
// odd letter case, the relationship paths, the four error texts, and hostile input (size caps,
// references past the sheet limits, deep nesting).
#include "analysis/xlsx/xlsx_workbook.h"

#include <gtest/gtest.h>

#include "analysis/xlsx/xlsx_fixtures.h"
#include "analysis/xlsx/xlsx_xml.h"
#include "support/log_capture.h"
#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::LogCapture;
using TestKit::ScopedSetting;
using TestKit::ScopedTempDir;
using TestKit::SheetXml;
using TestKit::WorkbookEntries;
using TestKit::WriteFile;
using TestKit::WriteZip;
using TestKit::ZipEntry;
using Grid = std::vector<std::vector<std::string>>;

// The size limits are settings: tests set them in a private settings file.
[[maybe_unused]] ::testing::Environment* const privateUserFolders =
    ::testing::AddGlobalTestEnvironment(new TestKit::PrivateUserFolders);

// Each call overwrites the same book.xlsx. Load's result is dropped, so callers judge success by
// errorMessage.
XlsxWorkbook LoadEntries(const ScopedTempDir& dir, const std::vector<ZipEntry>& entries) {
  WriteZip(dir / "book.xlsx", entries);
  XlsxWorkbook workbook;
  workbook.Load(dir / "book.xlsx");
  return workbook;
}

TEST(XlsxWorkbookTest, ReadsEveryKindOfCellValue) {
  ScopedTempDir dir;
  // Shared string indexes: 0 to 2 are plain, 3 holds rich-text runs, 4 has phonetic text, and 5 is
  // one preserved space.
  const std::string shared =
      "<si><t>zero</t></si><si><t>one</t></si><si><t>two</t></si>"
      "<si><r><t>Rich</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\"> and </t></r><r><t>bold</t></r></si>"
      "<si><t>caf\xC3\xA9 \xE2\x82\xAC</t><rPh><t>phonetic</t></rPh></si>"
      "<si><t xml:space=\"preserve\"> </t></si>";
  // A1 and E1 take strings 3 and 4 and F1 the space. B1 (99), C1 (-1) and D1 ("2x") name no valid
  // index and come out empty.
  const std::string rows =
      "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>3</v></c><c r=\"B1\" t=\"s\"><v>99</v></c><c r=\"C1\" t=\"s\"><v>-1</v></c>"
      "<c r=\"D1\" t=\"s\"><v>2x</v></c><c r=\"E1\" t=\"s\"><v>4</v></c><c r=\"F1\" t=\"s\"><v>5</v></c></row>"
      "<row r=\"2\"><c r=\"A2\" t=\"b\"><v>1</v></c><c r=\"B2\" t=\"b\"><v>0</v></c>"
      "<c r=\"C2\" t=\"inlineStr\"><is><t>in</t><r><t>line</t></r></is></c><c r=\"D2\"><v>1.50</v></c>"
      "<c r=\"E2\" t=\"e\"><v>#DIV/0!</v></c><c r=\"F2\" t=\"str\"><f>A1&amp;B1</f><v>formula</v></c>"
      "<c r=\"G2\"><v><![CDATA[<cdata>]]></v></c></row>"
      "<row r=\"3\"><c r=\"C3\"><v>third</v></c></row>"
      "<row r=\"5\"><c r=\"a5\"><v>lower</v></c><c><v>none</v></c><c r=\"5B\"><v>digits</v></c></row>"
      "<row r=\"12\"><c r=\"AB12\"><v>ab12</v></c></row>"
      "<row><c r=\"A6\"><v>no row number</v></c></row>";
  XlsxWorkbook workbook = LoadEntries(dir, WorkbookEntries({{"Data \xE2\x9C\x93", SheetXml(rows)}}, shared));
  ASSERT_EQ(workbook.errorMessage, "");
  ASSERT_EQ(workbook.sheets.size(), 1u);
  EXPECT_EQ(workbook.sheets[0].name, "Data \xE2\x9C\x93");
  const Grid& cells = workbook.sheets[0].cells;
  // Row 12 is the highest, so the grid has 12 rows, and rows with no row element, such as row 4,
  // are empty.
  ASSERT_EQ(cells.size(), 12u);
  EXPECT_EQ(cells[0], (std::vector<std::string>{"Rich and bold", "", "", "", "caf\xC3\xA9 \xE2\x82\xACphonetic", " "}));
  // Booleans read as TRUE and FALSE, inline text joins its t and run elements, numbers keep their
  // written text, an error and a formula's cached value come as written, and CDATA is unwrapped.
  EXPECT_EQ(cells[1], (std::vector<std::string>{"TRUE", "FALSE", "inline", "1.50", "#DIV/0!", "formula", "<cdata>"}));
  EXPECT_EQ(cells[2], (std::vector<std::string>{"", "", "third"}));
  EXPECT_TRUE(cells[3].empty());
  EXPECT_TRUE(cells[4].empty());  // a5, no reference and 5B are skipped
  // AB is column 26 + 2 = 28, so the row is 28 cells wide.
  ASSERT_EQ(cells[11].size(), 28u);
  EXPECT_EQ(cells[11][27], "ab12");
}

TEST(XlsxWorkbookTest, FindsPartsThroughPrefixesCaseAndRelationshipPaths) {
  ScopedTempDir dir;
  // Element names carry an x: prefix and the id attribute a relationships: prefix, not the usual
  // r:.
  const std::string prefixedSheet =
      "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetData>"
      "<x:row r=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>0</x:v></x:c><x:c r=\"B1\"><x:v>7</x:v></x:c></x:row>"
      "</x:sheetData></x:worksheet>";
  auto sheet = [&](const std::string& text) { return SheetXml("<row r=\"1\"><c r=\"A1\"><v>" + text + "</v></c></row>"); };
  std::vector<ZipEntry> entries = {
      {"xl/workbook.xml",
       "<x:workbook xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
       "xmlns:relationships=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><x:sheets>"
       "<x:sheet name=\"Prefixed\" sheetId=\"1\" relationships:id=\"rId1\"/>"
       "<x:sheet name=\"Upper\" sheetId=\"2\" relationships:id=\"rId2\"/>"
       "<x:sheet name=\"Parent\" sheetId=\"3\" relationships:id=\"rId3\"/>"
       "<x:sheet name=\"Absolute\" sheetId=\"4\" relationships:id=\"rId4\"/>"
       "<x:sheet name=\"NoRelationship\" sheetId=\"5\" relationships:id=\"rId9\"/>"
       "<x:sheet name=\"NoPart\" sheetId=\"6\" relationships:id=\"rId6\"/>"
       "<x:sheet name=\"Backslash\" sheetId=\"7\" relationships:id=\"rId7\"/>"
       "<x:sheet name=\"\" sheetId=\"8\" relationships:id=\"rId1\"/>"
       "</x:sheets></x:workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
       "<Relationship Id=\"rId2\" Target=\"worksheets/sheet2.xml\"/>"
       "<Relationship Id=\"rId3\" Target=\"../worksheets/sheet3.xml\"/>"
       "<Relationship Id=\"rId4\" Target=\"/xl/worksheets/sheet4.xml\"/>"
       "<Relationship Id=\"rId6\" Target=\"worksheets/sheet6.xml\"/>"
       "<Relationship Id=\"rId7\" Target=\"worksheets/sheet7.xml\"/>"
       "</Relationships>"},
      {"XL/SharedStrings.xml", "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>shared</t></si></sst>"},
      {"xl/worksheets/sheet1.xml", prefixedSheet},
      {"XL/Worksheets/Sheet2.xml", sheet("upper")},
      {"xl/worksheets/sheet3.xml", sheet("parent")},
      {"xl/worksheets/sheet4.xml", sheet("absolute")},
      {"xl\\worksheets\\sheet7.xml", sheet("backslash")},
  };
  XlsxWorkbook workbook = LoadEntries(dir, entries);
  ASSERT_EQ(workbook.errorMessage, "");
  std::vector<std::pair<std::string, Grid>> read;
  for (const XlsxSheet& s : workbook.sheets) read.emplace_back(s.name, s.cells);
  // Three sheets are dropped: NoRelationship names an id with no relationship, NoPart a target
  // with no entry, and the sheet with an empty name is dropped although its part exists. "Upper"
  // and the shared strings are found despite upper-case entry names. The "../" target and the
  // "/xl/" target both reach their xl/worksheets entries.
  EXPECT_EQ(read, (std::vector<std::pair<std::string, Grid>>{{"Prefixed", {{"shared", "7"}}},
                                                              {"Upper", {{"upper"}}},
                                                              {"Parent", {{"parent"}}},
                                                              {"Absolute", {{"absolute"}}},
                                                              {"Backslash", {{"backslash"}}}}));
}

TEST(XlsxWorkbookTest, FailsWithItsFourErrorTexts) {
  ScopedTempDir dir;
  WriteFile(dir / "notes.xlsx", "this is not a zip archive\n");
  WriteFile(dir / "empty.xlsx", "");
  WriteZip(dir / "nobook.xlsx", {{"docProps/app.xml", "<Properties/>"}});
  WriteZip(dir / "badbook.xlsx", {{"xl/workbook.xml", "<workbook><sheets><sheet name=\"S\" r:id=\"rId1\">"}});
  // With no sheets, entry 0 is workbook.xml and entry 1 its relationships, both rewritten to point
  // at a chartsheet only.
  std::vector<ZipEntry> chartOnly = WorkbookEntries({});
  chartOnly[0].data = "<workbook xmlns:r=\"r\"><sheets><sheet name=\"Chart1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
  chartOnly[1].data = "<Relationships><Relationship Id=\"rId1\" Target=\"chartsheets/sheet1.xml\"/></Relationships>";
  chartOnly.push_back({"xl/chartsheets/sheet1.xml", "<chartsheet><drawing r:id=\"rId1\"/></chartsheet>"});
  WriteZip(dir / "chart.xlsx", chartOnly);
  std::string zip = TestKit::ZipBytes(WorkbookEntries({{"S", SheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>")}}));
  // Half of a valid archive lacks its central directory and end record.
  WriteFile(dir / "cut.xlsx", zip.substr(0, zip.size() / 2));

  const struct {
    std::string path;
    std::string error;
  } cases[] = {
      {dir / "missing.xlsx", "Cannot open file: " + dir / "missing.xlsx"},
      {dir.Path(), "Cannot open file: " + dir.Path()},
      {dir / "notes.xlsx", "Not a valid zip/xlsx file: " + dir / "notes.xlsx"},
      {dir / "empty.xlsx", "Not a valid zip/xlsx file: " + dir / "empty.xlsx"},
      {dir / "cut.xlsx", "Not a valid zip/xlsx file: " + dir / "cut.xlsx"},
      {dir / "nobook.xlsx", "No sheets found in workbook.xml"},
      {dir / "badbook.xlsx", "No sheets found in workbook.xml"},
      {dir / "chart.xlsx", "Could not parse any worksheet data"},
  };
  for (const auto& c : cases) {
    XlsxWorkbook workbook;
    // A stale sheet checks that a failed load empties the sheets left by a previous one.
    workbook.sheets.push_back({"stale", {{"x"}}});
    EXPECT_FALSE(workbook.Load(c.path)) << c.path;
    EXPECT_EQ(workbook.errorMessage, c.error);
    EXPECT_TRUE(workbook.sheets.empty()) << c.path;
  }
}

TEST(XlsxWorkbookTest, OpensAPathByItsBytes) {
  ScopedTempDir dir;
  const std::string path = dir / "caf\xE9-\xFF.xlsx";  // not UTF-8
  WriteZip(path, WorkbookEntries({{"S", SheetXml("<row r=\"1\"><c r=\"A1\"><v>ok</v></c></row>")}}));
  XlsxWorkbook workbook;
  ASSERT_TRUE(workbook.Load(path)) << workbook.errorMessage;
  EXPECT_EQ(workbook.sheets[0].cells, (Grid{{"ok"}}));
  // A successful load clears the error of the one before.
  EXPECT_FALSE(workbook.Load(dir / "gone.xlsx"));
  EXPECT_TRUE(workbook.Load(path));
  EXPECT_EQ(workbook.errorMessage, "");
}

TEST(XlsxWorkbookTest, EntriesOverTheSizeCapsFailTheLoad) {
  ScopedTempDir dir;
  // The single cell holds 200,000 digits, so the sheet part is over 200,000 bytes uncompressed.
  const std::string sheet = SheetXml("<row r=\"1\"><c r=\"A1\"><v>" + std::string(200'000, '7') + "</v></c></row>");
  std::vector<ZipEntry> huge = WorkbookEntries({{"S", SheetXml("")}});
  huge[0].declaredSize = 0xFFFFFFF0u;  // claims 4 GiB
  std::vector<ZipEntry> lying = WorkbookEntries({{"S", sheet}});
  lying[0].declaredSize = 100;  // inflates to far more than it says
  std::vector<ZipEntry> fine = WorkbookEntries({{"S", sheet}});

  {
    LogCapture log;
    XlsxWorkbook workbook = LoadEntries(dir, huge);
    // A declared size near 4 GiB fails the load under the default caps. The warning names the
    // entry and the archive.
    EXPECT_EQ(workbook.errorMessage, "Not a valid zip/xlsx file: " + dir / "book.xlsx");
    EXPECT_TRUE(log.HasLine("WARNING", "XlsxWorkbook: entry xl/worksheets/sheet1.xml of " + dir / "book.xlsx"));
  }
  // ScopedSettings nest: a later one for the same key overrides while in scope, and the entry cap
  // of 1,000,000 stays in force when the total cap is set.
  ScopedSetting entryCap("Xlsx/MaxEntryBytes", "65536");
  // The entry claims 100 bytes but inflates past the 65,536 cap, which fails it. The truthful
  // entry also fails, since its real size is over the cap.
  EXPECT_EQ(LoadEntries(dir, lying).errorMessage, "Not a valid zip/xlsx file: " + dir / "book.xlsx");
  EXPECT_EQ(LoadEntries(dir, fine).errorMessage, "Not a valid zip/xlsx file: " + dir / "book.xlsx");
  ScopedSetting largerEntryCap("Xlsx/MaxEntryBytes", "1000000");
  EXPECT_EQ(LoadEntries(dir, fine).errorMessage, "");
  ScopedSetting totalCap("Xlsx/MaxTotalBytes", "150000");
  // The sheet alone exceeds the 150,000-byte total.
  EXPECT_EQ(LoadEntries(dir, fine).errorMessage, "Not a valid zip/xlsx file: " + dir / "book.xlsx");
}

TEST(XlsxWorkbookTest, ReferencesPastTheSheetLimitsAreSkipped) {
  ScopedTempDir dir;
  // ZZZZZZZZ1 and XFE1 lie past the last column, XFD, the 16,384th. The 20-digit row number
  // overflows, and 1048577 is one past the last row. Only XFD1 and A3 are expected to survive.
  const std::string rows =
      "<row r=\"1\"><c r=\"ZZZZZZZZ1\"><v>far</v></c><c r=\"XFE1\"><v>past XFD</v></c><c r=\"XFD1\"><v>last</v></c></row>"
      "<row r=\"99999999999999999999\"><c r=\"A1\"><v>overflow</v></c></row>"
      "<row r=\"1048577\"><c r=\"A1\"><v>past the last row</v></c></row>"
      "<row r=\"3\"><c r=\"A3\"><v>kept</v></c></row>";
  XlsxWorkbook workbook = LoadEntries(dir, WorkbookEntries({{"S", SheetXml(rows)}}));
  ASSERT_EQ(workbook.errorMessage, "");
  const Grid& cells = workbook.sheets[0].cells;
  ASSERT_EQ(cells.size(), 3u);
  // Keeping XFD1 makes row 1 as wide as the sheet limit.
  ASSERT_EQ(cells[0].size(), 16384u);
  EXPECT_EQ(cells[0].back(), "last");
  EXPECT_EQ(cells[2], (std::vector<std::string>{"kept"}));
}

TEST(XlsxWorkbookTest, GridsThatWouldPassTheCellLimitFailTheLoad) {
  ScopedTempDir dir;
  std::string rows;
  // Each of the 20 rows reaches column XFD: 20 × 16,384 = 327,680 cells, within the default cap
  // but over the 100,000 set below.
  for (int r = 1; r <= 20; ++r) rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"XFD1\"><v>1</v></c></row>";
  const std::vector<ZipEntry> wide = WorkbookEntries({{"Wide", SheetXml(rows)}});
  EXPECT_EQ(LoadEntries(dir, wide).errorMessage, "");
  ScopedSetting cap("Xlsx/MaxGridCells", "100000");
  EXPECT_EQ(LoadEntries(dir, wide).errorMessage, "Sheet too large to compare: Wide");
  // Sheets past the last row cost nothing, rows far down cost one slot each.
  EXPECT_EQ(LoadEntries(dir, WorkbookEntries({{"Tall", SheetXml("<row r=\"1048576\"><c r=\"A1\"><v>1</v></c></row>")}}))
                .errorMessage,
            "Sheet too large to compare: Tall");
}

TEST(XlsxWorkbookTest, DeepNestingIsBounded) {
  ScopedTempDir dir;
  // Each level carries an attribute whose quoted value is "/>", so a scan that ignored quotes
  // would see self-closing elements.
  auto nested = [](int depth, const std::string& inner) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
      open += "<g a=\"/>\">";
      close += "</g>";
    }
    return open + inner + close;
  };
  const std::string row = "<row r=\"1\"><c r=\"A1\"><v>deep</v></c></row>";
  // Within the parse limit: rows nested beyond the visiting depth are not read, the others are.
  XlsxWorkbook visited = LoadEntries(
      dir, WorkbookEntries({{"Shallow", SheetXml(nested(990, row))}, {"Deep", SheetXml(nested(1200, row))}}));
  ASSERT_EQ(visited.errorMessage, "");
  EXPECT_EQ(visited.sheets[0].cells, (Grid{{"deep"}}));
  EXPECT_TRUE(visited.sheets[1].cells.empty());
  // Far beyond it (and unclosed): not parsed at all, and nothing overflows the stack.
  std::string bomb(3 * 2'000'000, ' ');
  for (size_t i = 0; i < bomb.size(); i += 3) bomb.replace(i, 3, "<g>");
  // Both sheets come back empty, yet the load reports no error: too-deep sheets yield empty grids
  // rather than a failed workbook.
  XlsxWorkbook refused = LoadEntries(dir, WorkbookEntries({{"Bomb", bomb}, {"Closed", SheetXml(nested(5000, row))}}));
  ASSERT_EQ(refused.errorMessage, "");
  ASSERT_EQ(refused.sheets.size(), 2u);
  EXPECT_TRUE(refused.sheets[0].cells.empty());
  EXPECT_TRUE(refused.sheets[1].cells.empty());
}

TEST(XlsxXmlTest, NestingScanSkipsWhatIsNoElement) {
  // Comments, CDATA, processing instructions and quoted attribute values add no depth. Only
  // elements left open count, so a self-closing child adds nothing.
  EXPECT_FALSE(XmlNestingExceeds("<a><!-- <b><c> --><![CDATA[<d><e>]]><?pi <f>?><g x='<h>' y=\"/>\"/></a>", 2));
  // a and b stay open around c, giving depth 2, more than 1.
  EXPECT_TRUE(XmlNestingExceeds("<a><b><c/></b></a>", 1));
  // The DOCTYPE's internal subset is skipped. a is the only open element, so depth 1 does not
  // exceed 1.
  EXPECT_FALSE(XmlNestingExceeds("<!DOCTYPE a [<!ENTITY e \"<x>\">]><a><b/></a>", 1));
}

}  // namespace
}  // namespace Tarnwell
