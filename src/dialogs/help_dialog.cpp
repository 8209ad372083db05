/*
 * Builds a modal help window: a bold heading, a notebook with one read-only tab per HelpPage, and
 * a Close button. Both the Close button and the Escape key are handed to the shared close
 * handlers.
 */
#include "dialogs/help_dialog.h"

#include <wx/button.h>
#include <wx/control.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "compare/close_handlers.h"
#include "dialogs/model/help_pages.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

HelpDialog::HelpDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxS("Tarnwell - Help"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* heading = new wxStaticText(this, wxID_ANY, wxS("Tarnwell v1.9.3 - User Guide"));
  wxFont headingFont = heading->GetFont();
  headingFont.SetPointSize(14);
  headingFont.SetWeight(wxFONTWEIGHT_BOLD);
  heading->SetFont(headingFont);
  sizer->Add(heading, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);

  notebook = new wxNotebook(this, wxID_ANY);
  BuildPages();
  sizer->Add(notebook, 1, wxEXPAND | wxALL, 10);

  auto* close = new wxButton(this, wxID_CLOSE, wxS("Close"));
  // The click goes to OnCloseButton together with this dialog.
  close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCloseButton(*this); });
  sizer->Add(close, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
  SetSizer(sizer);

  // A char hook sees key presses before the focused text control does, so Escape closes the dialog
  // even while a page has focus.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) { CloseOnEscape(*this, event); });
  // A fixed size of 900x700 DIP, not fitted to the page contents.
  SetSize(FromDIP(wxSize(900, 700)));
  CentreOnParent();
}

HelpDialog::~HelpDialog() = default;

void HelpDialog::BuildPages() {
  // One fixed-pitch 9-point font is used for the text of every page.
  const wxFont pageFont(9, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
  for (const HelpPage& page : HelpPages()) {
    auto* panel = new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL);
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    auto* text = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
    text->SetFont(pageFont);
    text->SetValue(ToWx(page.text));
    pageSizer->Add(text, 1, wxEXPAND | wxALL, 5);
    panel->SetSizer(pageSizer);
    // EscapeMnemonics doubles any '&', so a label such as "Find & Replace" shows the ampersand
    // instead of turning the next letter into an accelerator.
    notebook->AddPage(panel, wxControl::EscapeMnemonics(ToWx(page.tabLabel)));
  }
}

}  // namespace Tarnwell
