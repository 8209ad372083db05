#pragma once
#include <string>
#include <vector>

namespace Tarnwell {

// The HTML report that the viewer's "Print" button prints: every pane's text as displayed,
// line-number prefixes included.

inline constexpr const char* kReportPrinterName = "Tarnwell Printing";
inline constexpr const char* kReportFooter = "@PAGENUM@ of @PAGESCNT@";

// One pane as the report shows it.
struct ReportPane {
  std::string path;          // the source's file; empty when the source lacks it
  bool hasText = false;      // a text pane: text is what it displays
  std::string text;
  bool hasImage = false;     // an image pane, shown as a placeholder
};

// "<html><body><h1>N-Way Comparison Report</h1><h2>File: <fileName></h2><hr>", then per pane
// "<h3>Source N: <path></h3>" (or "<h3>Source N</h3>") and its text in a <pre> block (an image
// pane: a placeholder paragraph), "<br><hr><br>" between panes, and "</body></html>". The
// file name, the paths and the texts are HTML-escaped.
std::string BuildComparisonReport(const std::string& fileName, const std::vector<ReportPane>& panes);

}  // namespace Tarnwell
