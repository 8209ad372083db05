// The offer to rewrite copies that differ only in their line ends.
#include <wx/checkbox.h>
#include <wx/msgdlg.h>

#include "mainwindow/main_frame.h"
#include "mainwindow/model/line_ending_fix.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

void MainFrame::OfferLineEndingNormalize() {
  if (autoNormalizeEOL == nullptr || !autoNormalizeEOL->GetValue()) return;
  const std::vector<LineEndingPair> pairs = FindLineEndingPairs(allResults);
  if (pairs.empty()) {  // never a question whose Yes would do nothing
    wxMessageBox(ToWx(kNothingToNormalizeText), ToWx(kNormalizeQuestionTitle), wxOK | wxICON_INFORMATION, this);
    return;
  }
  if (wxMessageBox(ToWx(kNormalizeQuestionText), ToWx(kNormalizeQuestionTitle), wxYES_NO | wxICON_WARNING, this) !=
      wxYES) {
    return;
  }
  std::string report = LineEndingFixReport(NormalizeLineEndingPairs(pairs));
  if (!report.empty()) wxMessageBox(ToWx(report), ToWx(kNormalizeReportTitle), wxOK | wxICON_INFORMATION);
}

}  // namespace Tarnwell
