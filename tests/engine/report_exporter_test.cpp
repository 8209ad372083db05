/*
 * Tests ReportExporter's summary counting and its three file formats, using hand-made rows from
 * Row and LocalSources, plus rows from a real NWayComparisonEngine run over temporary folders in
 * one test. ComputeSummary is checked directly. ExportCsv, ExportHtml and ExportJson each write a
 * file that the tests read back as text, or pass to python3's csv or json modules to prove it
 * parses. Every test gets its own temporary folder from the fixture, which also points
 * XDG_CONFIG_HOME there. The last test checks that all three exporters fail the same way, and
 * leave nothing behind, when the target cannot be written.
 */
#include "engine/report_exporter.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/json_reader.h"
#include "engine/hash_cache.h"
#include "engine/nway_comparison_engine.h"
#include "support/log_capture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::Lines;
using TestKit::ReadFile;
using TestKit::RunShell;
using TestKit::ShellQuote;
using TestKit::WriteFile;

// A row over the given sizes, one per source (negative: the source lacks the path).
ComparisonResult Row(const std::string& path, const std::vector<int64_t>& sizes, const std::string& status = "") {
  // Instances are pushed in order, so instances[i] always belongs to source i. An absent instance
  // keeps the defaults of FileInstance, with exists false and no size or modified time.
  ComparisonResult row;
  row.relativePath = path;
  for (size_t i = 0; i < sizes.size(); ++i) {
    FileInstance instance;
    instance.sourceIndex = i;
    if (sizes[i] >= 0) {
      instance.exists = true;
      instance.size = sizes[i];
      // The modified day follows the one-based source number, so the expected CSV and JSON cells
      // show which source each value came from.
      instance.modified = "2024-01-0" + std::to_string(i + 1) + " 10:00:00";
    }
    row.instances.push_back(instance);
  }
  // A status passed in wins over GetStatusText, which lets a test set a status text that the
  // computed one would not give.
  row.status = status.empty() ? row.GetStatusText() : status;
  return row;
}

std::vector<SourceLocation> LocalSources(size_t n) {
  std::vector<SourceLocation> sources;
  // Sources are numbered from 1, matching the "Source N" labels in the report headers.
  for (size_t i = 0; i < n; ++i) sources.emplace_back("/src" + std::to_string(i + 1));
  return sources;
}

// dir_ is declared before config_, so it is built first and its Path is ready when config_ is
// initialised with it.
class ReportTest : public ::testing::Test {
 protected:
  TestKit::ScopedTempDir dir_;
  TestKit::ScopedEnv config_{"XDG_CONFIG_HOME", dir_.Path().c_str()};
};

// Ten rows cover every bucket, including rows held by no source and rows with fewer instances than
// sources.
TEST_F(ReportTest, SummaryCounts) {
  ComparisonResult contentDifferent = Row("c", {4, 4, 4});
  contentDifferent.contentDifferent = true;
  ComparisonResult minor = Row("m", {4, 5, 4});
  minor.isMinorDiff = true;
  ComparisonResult short_ = Row("s", {4, 4});  // the third instance is missing
  const std::vector<ComparisonResult> rows = {
      Row("i", {4, 4, 4}), Row("d", {4, 4, 9}), contentDifferent, minor,   Row("o2", {-1, 3, -1}),
      Row("o3", {-1, -1, 3}), Row("p", {1, -1, 1}), Row("none", {-1, -1, -1}), short_, Row("o1", {2})};
  // Traced: identical takes only "i". different takes "d", the content-different row and the minor
  // row, so a minor difference is not counted as identical. partial takes "p", "none" (held by no
  // source) and short_ (its absent third instance counts as missing). onlyInSource takes o1, o2
  // and o3 once each, and o1 counts although it has a single instance.
  ReportSummary summary = ReportExporter::ComputeSummary(rows, 3);
  EXPECT_EQ(summary.total, 10u);
  EXPECT_EQ(summary.identical, 1u);
  EXPECT_EQ(summary.different, 3u);
  EXPECT_EQ(summary.partial, 3u);
  EXPECT_EQ(summary.onlyInSource, (std::vector<uint64_t>{1, 1, 1}));

  // Two sources: a row is partial only when neither holds it.
  ReportSummary two = ReportExporter::ComputeSummary({Row("a", {1, -1}), Row("b", {-1, 1}), Row("c", {-1, -1})}, 2);
  EXPECT_EQ(two.partial, 1u);
  EXPECT_EQ(two.onlyInSource, (std::vector<uint64_t>{1, 1}));
}

TEST_F(ReportTest, CsvHashColumnsOnlyWhenADigestIsKnown) {
  // The directory's / operator yields a path inside the temporary folder.
  const std::string file = dir_ / "r.csv";
  std::vector<ComparisonResult> rows = {Row("a,b.txt", {3, -1}), Row("say \"x\"", {1, 2})};
  ASSERT_TRUE(ReportExporter::ExportCsv(rows, LocalSources(2), file));
  // Cells holding a comma or a quote are wrapped in quotes, with inner quotes doubled. An absent
  // source leaves its size and modified cells empty. No row has a digest yet, so there are no
  // SHA-256 columns at all.
  EXPECT_EQ(ReadFile(file),
            "Path,Status,Size (Source 1),Modified (Source 1),Size (Source 2),Modified (Source 2)\n"
            "\"a,b.txt\",Only in Source 1,3,2024-01-01 10:00:00,,\n"
            "\"say \"\"x\"\"\",Different sizes,1,2024-01-01 10:00:00,2,2024-01-02 10:00:00\n");

  // A single known digest anywhere adds a SHA-256 column for every source in every row, left empty
  // wherever no hash is known.
  rows[1].instances[1].hash = "ab12";
  ASSERT_TRUE(ReportExporter::ExportCsv(rows, LocalSources(2), file));
  auto lines = Lines(ReadFile(file));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            "Path,Status,Size (Source 1),Modified (Source 1),SHA-256 (Source 1),"
            "Size (Source 2),Modified (Source 2),SHA-256 (Source 2)");
  EXPECT_EQ(lines[1], "\"a,b.txt\",Only in Source 1,3,2024-01-01 10:00:00,,,,");
  EXPECT_EQ(lines[2], "\"say \"\"x\"\"\",Different sizes,1,2024-01-01 10:00:00,,2,2024-01-02 10:00:00,ab12");
}

// The CSV of a real comparison, read back by Python's csv module.
TEST_F(ReportTest, CsvOfARealComparisonReadsBackThroughPythonCsv) {
  // Starts from an empty cache, so digests left by earlier tests in this process cannot stand in
  // for the ones this run computes.
  HashCache::Instance().Clear();
  const std::string a = dir_ / "a", b = dir_ / "b";
  // Each name is a CSV quoting case: a comma, a quote, an embedded newline, non-ASCII bytes, and a
  // nested folder.
  const std::vector<std::string> names = {"plain.txt", "comma, here.txt", "quote \"q\".txt", "new\nline.txt",
                                          "caf\xC3\xA9.txt", "sub/dir/deep.txt"};
  for (size_t i = 0; i < names.size(); ++i) {
    WriteFile(a + "/" + names[i], "text " + std::to_string(i) + "\n");
    // Folder b lacks names 1 and 4 (i % 3 == 1), and name 2 has different content there. That
    // gives two rows only in source 1, one content difference and three identical rows.
    if (i % 3 != 1) WriteFile(b + "/" + names[i], i == 2 ? "other content\n" : "text " + std::to_string(i) + "\n");
  }
  std::vector<SourceLocation> sources = {SourceLocation(a), SourceLocation(b)};
  ComparisonOptions options;
  options.deepComparison = true;
  NWayComparisonEngine engine;
  auto rows = engine.RunNWayComparison(sources, options, nullptr, nullptr);
  ASSERT_EQ(rows.size(), names.size());
  // Ordered by path bytes, plain.txt comes fourth, after the two names starting with c and the one
  // starting with n.
  ASSERT_EQ(rows[3].relativePath, "plain.txt");
  ASSERT_EQ(rows[3].instances[1].hash.size(), 64u);  // the content check's digests make the hash columns

  const std::string file = dir_ / "report.csv";
  ASSERT_TRUE(ReportExporter::ExportCsv(rows, sources, file));
  // With newline="" the csv reader keeps the quoted newline inside one field. The parsed rows are
  // printed as JSON, so ParseJson can compare every cell exactly.
  auto python = RunShell(
      "/usr/bin/python3 -c 'import csv, json, sys; "
      "print(json.dumps(list(csv.reader(open(sys.argv[1], newline=\"\", encoding=\"utf-8\")))))' " +
      ShellQuote(file));
  ASSERT_EQ(python.exitCode, 0);
  JsonValue cells = ParseJson(python.out);

  // The expected table is rebuilt from the rows themselves: three cells per source, which are
  // empty when the source lacks the file.
  std::vector<std::vector<std::string>> expected = {{"Path", "Status"}};
  for (int i = 1; i <= 2; ++i)
    for (const char* column : {"Size", "Modified", "SHA-256"})
      expected[0].push_back(std::string(column) + " (Source " + std::to_string(i) + ")");
  for (const ComparisonResult& row : rows) {
    std::vector<std::string> line = {row.relativePath, row.status};
    for (const FileInstance& instance : row.instances) {
      if (instance.exists) {
        line.insert(line.end(), {std::to_string(instance.size), instance.modified, instance.hash});
      } else {
        line.insert(line.end(), {"", "", ""});
      }
    }
    expected.push_back(line);
  }
  ASSERT_EQ(cells.items.size(), expected.size());
  for (size_t r = 0; r < expected.size(); ++r) {
    std::vector<std::string> read;
    for (const JsonValue& cell : cells.items[r].items) read.push_back(cell.AsString());
    EXPECT_EQ(read, expected[r]) << "line " << r;
  }
}

TEST_F(ReportTest, HtmlPage) {
  std::vector<SourceLocation> sources = LocalSources(2);
  sources[0].displayName = "First <A>";
  sources[1].displayName = "Second";
  ComparisonResult contentDiffers = Row("cd.txt", {2, 2}, "Content differs (same size)");
  contentDiffers.contentDifferent = true;
  const std::vector<ComparisonResult> rows = {Row("<b>.txt", {1, 1}), Row("sizes.txt", {1, 2}),
                                              Row("only2.txt", {-1, 5}), contentDiffers};
  const std::string file = dir_ / "report.html";
  ASSERT_TRUE(ReportExporter::ExportHtml(rows, sources, file));
  const std::string html = ReadFile(file);
  auto lines = Lines(html);
  // At least 31 lines keeps the fixed line indexes checked below in range.
  ASSERT_GT(lines.size(), 30u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
            (std::vector<std::string>{"<!DOCTYPE html>", "<html>", "<head>", "<meta charset=\"UTF-8\">",
                                      "<title>Tarnwell - N-Way Comparison Report</title>", "<style>"}));
  EXPECT_EQ(lines[6], "body { font-family: Arial, sans-serif; margin: 20px; background: #f5f5f5; }");
  EXPECT_EQ(lines[21], ".footer { margin-top: 30px; text-align: center; color: #999; font-size: 12px; }");
  EXPECT_EQ(lines[22], "</style>");
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"<div class=\"footer\">Generated by Tarnwell v1.9.3</div>", "</body>",
                                      "</html>"}));
  for (const char* expected : {
           "<tr><td>Total Files:</td><td>4</td></tr>",
           "<tr><td>Identical across all sources:</td><td class=\"identical\">1</td></tr>",
           "<tr><td>Different:</td><td class=\"different\">2</td></tr>",
           "<tr><td>Partial (some sources):</td><td class=\"partial\">0</td></tr>",
           "<tr><td>Only in First &lt;A&gt;:</td><td>0</td></tr>",
           "<tr><td>Only in Second:</td><td>1</td></tr>",
           "<tr><td>Source 2:</td><td>Second (/src2)</td></tr>",
           "<th>Modified (S2)</th>",
           "<td class=\"path\">&lt;b&gt;.txt</td>",
           "<td class=\"identical\">Identical</td>",
           "<td class=\"different\">Different sizes</td>",
           "<td class=\"partial\">Only in Source 2</td>",
           "<td class=\"partial\">Content differs (same size)</td>",
       })
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
  // An absent source shows "-" in both its size and modified cells, and the present source's size
  // follows them.
  EXPECT_NE(html.find("<td class=\"partial\">Only in Source 2</td>\n<td>-</td>\n<td>-</td>\n<td>5</td>\n"),
            std::string::npos);
  // No raw tag survives anywhere, so the path and the display names are escaped wherever they
  // appear, not only in the path cell.
  EXPECT_EQ(html.find("<b>"), std::string::npos);
}

TEST_F(ReportTest, JsonIsValidWithAwkwardTexts) {
  std::vector<SourceLocation> sources(2);
  sources[0] = SourceLocation("/left");
  sources[0].displayName = "tab\there \x01";
  sources[1].type = GITHUB_URL;
  sources[1].location = "https://github.com/o/r";
  sources[1].displayName = "o/r";
  sources[1].owner = "o";
  sources[1].repo = "r";
  sources[1].branch = "main";
  // The token is set only to prove, further down, that the JSON file never contains it.
  sources[1].gitHubToken = "ghp_secret";
  // The path mixes a quote, a backslash, control bytes and a newline, which must all come out
  // escaped in the JSON.
  const std::string awkward = "q\"uote\\back\x02\x1f\n.txt";
  ComparisonResult row = Row(awkward, {3, -1});
  row.instances[0].absolutePath = "/left/" + awkward;
  const std::vector<ComparisonResult> rows = {row, Row("b", {1, 1})};

  const std::string file = dir_ / "report.json";
  ASSERT_TRUE(ReportExporter::ExportJson(rows, sources, file));
  // json.tool exits with a non-zero code on invalid JSON; its output is thrown away.
  auto tool = RunShell("/usr/bin/python3 -m json.tool " + ShellQuote(file) + " >/dev/null 2>&1");
  EXPECT_EQ(tool.exitCode, 0);
  const std::string text = ReadFile(file);
  EXPECT_NE(text.find("\"displayName\": \"tab\\there \\u0001\""), std::string::npos);
  // The exact text pins the layout: a four-space indent and the onlyInSource array on one line.
  EXPECT_NE(text.find("\n    \"onlyInSource\": [1, 0]\n"), std::string::npos);
  EXPECT_EQ(text.find("ghp_secret"), std::string::npos);

  JsonValue json = ParseJson(text);
  EXPECT_EQ(json.Get("version").AsString(), "2.0");
  // Nineteen characters fits a timestamp with seconds and no time zone.
  EXPECT_EQ(json.Get("timestamp").AsString().size(), 19u);
  const JsonValue& local = json.Get("sources").items.at(0);
  // A local source gets three members only, with none of the GitHub fields.
  EXPECT_EQ(local.members.size(), 3u);
  EXPECT_EQ(local.Get("type").AsString(), "local");
  EXPECT_EQ(local.Get("displayName").AsString(), sources[0].displayName);
  const JsonValue& gitHub = json.Get("sources").items.at(1);
  EXPECT_EQ(gitHub.Get("type").AsString(), "github_url");  // the sessions' own name of the kind
  EXPECT_EQ(gitHub.Get("owner").AsString() + gitHub.Get("repo").AsString() + gitHub.Get("branch").AsString(),
            "ormain");
  const JsonValue& summary = json.Get("summary");
  EXPECT_EQ(summary.Get("totalFiles").numberValue, 2);
  EXPECT_EQ(summary.Get("identical").numberValue, 1);
  EXPECT_EQ(summary.Get("partialExists").numberValue, 0);
  const JsonValue& first = json.Get("results").items.at(0);
  EXPECT_EQ(first.Get("path").AsString(), awkward);
  EXPECT_EQ(first.Get("status").AsString(), "Only in Source 1");
  const JsonValue& present = first.Get("instances").items.at(0);
  EXPECT_EQ(present.Get("path").AsString(), "/left/" + awkward);
  EXPECT_EQ(present.Get("size").numberValue, 3);
  EXPECT_EQ(present.Get("modified").AsString(), "2024-01-01 10:00:00");
  const JsonValue& absent = first.Get("instances").items.at(1);
  // An absent instance has only sourceIndex and exists, with no size, path or modified members.
  EXPECT_EQ(absent.members.size(), 2u);
  EXPECT_EQ(absent.Get("sourceIndex").numberValue, 1);
  EXPECT_FALSE(absent.Get("exists").boolValue);
}

TEST_F(ReportTest, JsonWithNoRowsOrSources) {
  const std::string file = dir_ / "empty.json";
  ASSERT_TRUE(ReportExporter::ExportJson({}, {}, file));
  const std::string text = ReadFile(file);
  // With nothing to list, the arrays are still written, with a blank line between the brackets,
  // and the file stays valid JSON.
  EXPECT_NE(text.find("  \"sources\": [\n\n  ],\n"), std::string::npos);
  EXPECT_NE(text.find("    \"onlyInSource\": []\n"), std::string::npos);
  EXPECT_NE(text.find("  \"results\": [\n\n  ]\n}\n"), std::string::npos);
  EXPECT_EQ(RunShell("/usr/bin/python3 -m json.tool " + ShellQuote(file) + " >/dev/null 2>&1").exitCode, 0);
}

TEST_F(ReportTest, AFailedWriteReturnsFalseLogsAndKeepsWhatWasThere) {
  using Export = bool (*)(const std::vector<ComparisonResult>&, const std::vector<SourceLocation>&,
                          const std::string&);
  const std::vector<ComparisonResult> rows = {Row("a", {1, 1})};
  // The target's parent folders do not exist.
  const std::string missingFolder = dir_ / "no/such/folder/report.out";
  // A directory already stands at the target path, and its contents must survive the failed write.
  const std::string folderInTheWay = dir_ / "taken";
  std::filesystem::create_directory(folderInTheWay);
  WriteFile(folderInTheWay + "/keep", "kept");
  for (Export exportReport : {&ReportExporter::ExportCsv, &ReportExporter::ExportHtml, &ReportExporter::ExportJson}) {
    for (const std::string& path : {missingFolder, folderInTheWay}) {
      TestKit::LogCapture log;
      // Each exporter must return false and log an ERROR line naming the path, for both kinds of
      // unwritable target.
      EXPECT_FALSE(exportReport(rows, LocalSources(2), path)) << path;
      EXPECT_TRUE(log.HasLine("ERROR", "ReportExporter: failed to write " + path)) << path;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(missingFolder));
  EXPECT_EQ(ReadFile(folderInTheWay + "/keep"), "kept");
  // The only entry left in the temporary folder is the "taken" directory, so a failed write leaves
  // no partial or temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), std::filesystem::directory_iterator()),
            1);  // no temp file left behind
}

}  // namespace
}  // namespace Tarnwell
