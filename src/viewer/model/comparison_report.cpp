/*
 * Builds one HTML page from a file name and the panes, in the order given. Only the strings passed
 * in (file name, paths, texts) go through HtmlEscape; the fixed markup is written as it stands.
 */
#include "viewer/model/comparison_report.h"

#include "core/html_escape.h"

namespace Tarnwell {

std::string BuildComparisonReport(const std::string& fileName, const std::vector<ReportPane>& panes) {
  std::string html = "<html><body><h1>N-Way Comparison Report</h1>";
  html += "<h2>File: " + HtmlEscape(fileName) + "</h2>";
  html += "<hr>";
  for (size_t i = 0; i < panes.size(); ++i) {
    const ReportPane& pane = panes[i];
    // Panes are numbered from 1, so the pane at index 2 gets the heading "Source 3".
    html += "<h3>Source " + std::to_string(i + 1);
    if (!pane.path.empty()) html += ": " + HtmlEscape(pane.path);
    html += "</h3>";
    // A pane with both flags set shows only its text; a pane with neither shows only its heading.
    if (pane.hasText) {
      html += "<pre style='background-color: #f5f5f5; padding: 10px; font-family: monospace; border: 1px solid #ddd;'>";
      html += HtmlEscape(pane.text);
      html += "</pre>";
    } else if (pane.hasImage) {
      html += "<p><em>[Image content - use Export Image feature to save]</em></p>";
    }
    // The separator goes only between panes, never after the last one.
    if (i + 1 < panes.size()) html += "<br><hr><br>";
  }
  html += "</body></html>";
  return html;
}

}  // namespace Tarnwell
