// The "Print" button: every pane's displayed text as an HTML report on the printer.
#include <wx/html/htmprint.h>
#include <wx/textctrl.h>

#include "platform/gui/text_edge.h"
#include "viewer/model/comparison_report.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {

// Each source pane gives one report entry, in pane order, even without text. The path is empty
// past filePaths, and image panes are flagged through hasImage.
void NWayDiffViewerDialog::PrintReport() {
  wxHtmlEasyPrinting printer(ToWx(kReportPrinterName), this);
  printer.SetFooter(ToWx(kReportFooter), wxPAGE_ALL);
  std::vector<ReportPane> panes;
  for (size_t i = 0; i < sourcePanes.size(); ++i) {
    const SourcePane& pane = sourcePanes[i];
    ReportPane& shown = panes.emplace_back();
    shown.path = i < filePaths.size() ? filePaths[i] : std::string();
    shown.hasText = pane.text != nullptr;
    if (shown.hasText) shown.text = FromWx(pane.text->GetValue());
    shown.hasImage = pane.image != nullptr;
  }
  // The report is printed with an empty base path.
  printer.PrintText(ToWx(BuildComparisonReport(fileName, panes)), wxString());
}

}  // namespace Tarnwell
