/*
 * Builds a modal report dialog on the stack and returns once the user closes it with OK.
 */
#include "mainwindow/history_report_dialog.h"

#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/gui/text_edge.h"

namespace Tarnwell {

void ShowHistoryReport(wxWindow* parent, const std::string& title, const wxSize& size, const std::string& heading,
                       const std::string& text) {
  wxDialog dialog(parent, wxID_ANY, ToWx(title));
  const int margin = dialog.FromDIP(8);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // Without a heading the pane gets a margin on every side; with one, the heading's bottom margin
  // already separates them, so the pane drops its top border.
  int paneBorders = wxALL;
  if (!heading.empty()) {
    sizer->Add(new wxStaticText(&dialog, wxID_ANY, ToWx(heading)), 0, wxALL, margin);
    paneBorders = wxLEFT | wxRIGHT | wxBOTTOM;
  }
  auto* pane = new wxTextCtrl(&dialog, wxID_ANY, ToWxPaneText(text), wxDefaultPosition, wxDefaultSize,
                              wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
  pane->SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE)));
  sizer->Add(pane, 1, wxEXPAND | paneBorders, margin);
  sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK), 0, wxALIGN_RIGHT | wxALL, margin);
  dialog.SetSizer(sizer);
  // The requested size is scaled with FromDIP, so 600×400 becomes 1200×800 at 200% display
  // scaling.
  dialog.SetSize(dialog.FromDIP(size));
  dialog.CentreOnParent();
  dialog.ShowModal();
}

}  // namespace Tarnwell
