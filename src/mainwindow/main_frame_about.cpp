// The About box (wxID_ABOUT): the product, its version, its features in three sections and a
// footer line.
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "mainwindow/main_frame.h"
#include "mainwindow/model/about_texts.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

// Appends one feature section, its heading in bold and one "  * " line per item, to body.
void BuildFeatureList(wxWindow* body, wxSizer* sizer, const AboutSection& section) {
  auto* heading = new wxStaticText(body, wxID_ANY, ToWx(section.heading));
  heading->SetFont(body->GetFont().Bold());
  // A 12-pixel gap above and to the left of each heading separates each section from the one
  // before it.
  sizer->Add(heading, 0, wxTOP | wxLEFT, 12);
  // Items have no top border, so they sit close under their heading.
  for (std::string_view item : section.items)
    sizer->Add(new wxStaticText(body, wxID_ANY, ToWx(AboutItemLine(item))), 0, wxLEFT, 12);
}

// Builds the coloured band at the top of the About box: the product name in 20-point bold white
// above the version line in a lighter blue; the caller stretches it to the dialog's full width.
wxPanel* BuildHeader(wxWindow* dialog) {
  auto* header = new wxPanel(dialog);
  header->SetBackgroundColour(wxColour(0, 100, 180));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* name = new wxStaticText(header, wxID_ANY, ToWx(kAboutProductName));
  wxFont nameFont = header->GetFont().Bold();
  nameFont.SetPointSize(20);
  name->SetFont(nameFont);
  name->SetForegroundColour(*wxWHITE);
  sizer->Add(name, 0, wxTOP | wxLEFT, 16);
  auto* version = new wxStaticText(header, wxID_ANY, ToWx(AboutVersionLine()));
  version->SetForegroundColour(wxColour(180, 220, 255));
  sizer->Add(version, 0, wxLEFT | wxBOTTOM, 14);
  header->SetSizer(sizer);
  return header;
}

}  // namespace

// The dialog lives on the stack and is shown modally, so it is destroyed when this handler
// returns, together with the windows created below as its children.
void MainFrame::OnAbout(wxCommandEvent&) {
  wxDialog dialog(this, wxID_ANY, ToWx(kAboutTitle), wxDefaultPosition, wxDefaultSize,
                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(BuildHeader(&dialog), 0, wxEXPAND);

  auto* body = new wxPanel(&dialog);
  auto* bodySizer = new wxBoxSizer(wxVERTICAL);
  for (const AboutSection& section : AboutFeatureSections()) BuildFeatureList(body, bodySizer, section);
  auto* footer = new wxStaticText(body, wxID_ANY, ToWx(AboutFooterLine()));
  footer->SetForegroundColour(wxColour(100, 100, 100));
  bodySizer->Add(footer, 0, wxLEFT | wxBOTTOM | wxTOP, 14);
  // The stretch spacer takes the leftover height, so the text stays at the top when the dialog is
  // enlarged.
  bodySizer->AddStretchSpacer();
  body->SetSizer(bodySizer);
  // Proportion 1 gives the body all extra height, while the header and the buttons keep their
  // fitted heights.
  sizer->Add(body, 1, wxEXPAND);

  sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND | wxALL, 8);
  // The dialog is first fitted to its content so that GetSize reads its natural size.
  dialog.SetSizerAndFit(sizer);
  wxSize size = dialog.GetSize();
  // IncTo raises each dimension separately to at least 480 by 400; for example, a natural 420 by
  // 530 becomes 480 by 530.
  size.IncTo(wxSize(480, 400));
  dialog.SetMinSize(size);
  // The dialog opens at that minimum and cannot be resized smaller.
  dialog.SetSize(dialog.GetMinSize());
  dialog.CentreOnParent();
  dialog.ShowModal();
}

}  // namespace Tarnwell
