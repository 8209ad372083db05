/*
 * Checks the HTML report of an N-way comparison. Each pane sits under a heading naming its source,
 * with one pre block per text pane and a placeholder per image pane.
 */
#include "viewer/model/comparison_report.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

// The opening tag expected before the text of each text pane.
constexpr const char* kPre =
    "<pre style='background-color: #f5f5f5; padding: 10px; font-family: monospace; border: 1px solid #ddd;'>";

TEST(ComparisonReport, ShowsEveryPaneUnderItsSourceWithSeparatorsBetweenThem) {
  // Each pane gives its path, two flags and its text. A pane with an empty path is headed just
  // "Source N", with no colon.
  const std::vector<ReportPane> panes = {
      {"/work/a/x.h", true, "    1 | if (a < b && c > d)", false},
      {"", true, "", false},  // the source lacks the file
      {"/work/c/x.h", true, "    1 | \"q\"", false},
  };
  // Pane text is HTML-escaped, so <, >, & and the double quote come out as entities. The separator
  // appears only between panes, not after the last one.
  EXPECT_EQ(BuildComparisonReport("x.h", panes),
            std::string("<html><body><h1>N-Way Comparison Report</h1><h2>File: x.h</h2><hr>") +
                "<h3>Source 1: /work/a/x.h</h3>" + kPre + "    1 | if (a &lt; b &amp;&amp; c &gt; d)</pre>" +
                "<br><hr><br><h3>Source 2</h3>" + kPre + "</pre>" +
                "<br><hr><br><h3>Source 3: /work/c/x.h</h3>" + kPre + "    1 | &quot;q&quot;</pre>" +
                "</body></html>");
}

TEST(ComparisonReport, OnePaneHasNoSeparatorAndNamesAndPathsAreEscaped) {
  const std::string one = BuildComparisonReport("<b>.txt", {{"/d/<i>&.txt", true, "x", false}});
  EXPECT_EQ(one.find("<br><hr><br>"), std::string::npos);
  EXPECT_NE(one.find("<h2>File: &lt;b&gt;.txt</h2>"), std::string::npos) << one;
  EXPECT_NE(one.find("<h3>Source 1: /d/&lt;i&gt;&amp;.txt</h3>"), std::string::npos) << one;
}

// Image panes emit neither their text nor a pre block.
TEST(ComparisonReport, AnImagePaneGivesOnlyItsPlaceholder) {
  const std::string report =
      BuildComparisonReport("p.png", {{"/a/p.png", false, "", true}, {"/b/p.png", false, "", true}});
  EXPECT_EQ(report, std::string("<html><body><h1>N-Way Comparison Report</h1><h2>File: p.png</h2><hr>") +
                        "<h3>Source 1: /a/p.png</h3><p><em>[Image content - use Export Image feature to save]</em></p>" +
                        "<br><hr><br>" +
                        "<h3>Source 2: /b/p.png</h3><p><em>[Image content - use Export Image feature to save]</em></p>" +
                        "</body></html>");
  EXPECT_EQ(report.find("<pre"), std::string::npos);
}

}  // namespace
}  // namespace Tarnwell
