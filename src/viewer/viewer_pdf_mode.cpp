// PDF text mode: the panes show text extracted from PDFs, and the encoding choice extracts it
// again.
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "viewer/model/pdf_reextraction.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {

void NWayDiffViewerDialog::SetPdfSourcePaths(const std::vector<std::string>& paths) {
  pdfSourcePaths = paths;
  if (optionsRow2Sizer == nullptr || pdfEncodingLabel == nullptr || pdfEncodingChoice == nullptr) return;
  optionsRow2Sizer->Show(pdfEncodingLabel, true);
  optionsRow2Sizer->Show(pdfEncodingChoice, true);
  Layout();
}

void NWayDiffViewerDialog::BindPdfHandlers() {
  pdfEncodingChoice->Bind(wxEVT_CHOICE, &NWayDiffViewerDialog::OnPdfEncodingChanged, this);
}

void NWayDiffViewerDialog::OnPdfEncodingChanged(wxCommandEvent&) {
  pdfEncodingMode = static_cast<PdfEncodingMode>(pdfEncodingChoice->GetSelection());
  for (size_t j : ReextractPdfTexts(pdfSourcePaths, filePaths, pdfEncodingMode)) LoadTextPane(j, filePaths[j]);
  // One comparison in the view shown; the merge pane, when shown, follows the new texts as it
  // follows every other change of the panes.
  RefreshView();
}

}  // namespace Tarnwell
