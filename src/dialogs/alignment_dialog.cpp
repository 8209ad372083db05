#include "dialogs/alignment_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <string>

#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

constexpr int kIdUseAlignment = 6000;
constexpr int kIdSkip = 6001;

}  // namespace

wxBEGIN_EVENT_TABLE(AlignmentDialog, wxDialog)
  EVT_BUTTON(kIdUseAlignment, AlignmentDialog::OnUseAlignment)
  EVT_BUTTON(kIdSkip, AlignmentDialog::OnSkip)
wxEND_EVENT_TABLE()

AlignmentDialog::AlignmentDialog(wxWindow* parent, const AlignmentResult& alignmentProposal,
                                 const std::vector<SourceLocation>& comparedSources)
    : wxDialog(parent, wxID_ANY, wxS("Smart Folder Alignment Detected"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX),
      adjustedRoots(alignmentProposal.alignedRoots),
      proposal(alignmentProposal),
      sources(comparedSources) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  int percent = static_cast<int>(std::lround(proposal.confidence * 100));
  sizer->Add(new wxStaticText(this, wxID_ANY, ToWx("Confidence: " + std::to_string(percent) + "%")), 0, wxALL, 10);
  sizer->Add(new wxTextCtrl(this, wxID_ANY, ToWx(proposal.explanation), wxDefaultPosition, wxSize(-1, 80),
                            wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP),
             0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  for (size_t i = 0; i < sources.size(); ++i) {
    std::string line = "Source " + std::to_string(i + 1) + ": " + sources[i].location;
    if (i < adjustedRoots.size()) line += "  ->  " + adjustedRoots[i].string();
    sizer->Add(new wxStaticText(this, wxID_ANY, ToWx(line)), 0, wxLEFT | wxRIGHT | wxTOP, 10);
  }
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, kIdUseAlignment, wxS("&Use Alignment")), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, kIdSkip, wxS("S&kip")), 0);
  sizer->AddStretchSpacer();
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(sizer);
  SetSize(FromDIP(wxSize(900, 700)));
  CentreOnParent(wxBOTH);
  Bind(wxEVT_CHAR_HOOK, &AlignmentDialog::OnCharHook, this);
}

void AlignmentDialog::OnUseAlignment(wxCommandEvent&) {
  skipped = 0;
  EndModal(wxID_OK);
}

void AlignmentDialog::OnSkip(wxCommandEvent&) {
  skipped = 1;
  EndModal(wxID_CANCEL);
}

void AlignmentDialog::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) {
    skipped = 1;
    EndModal(wxID_CANCEL);
    return;
  }
  event.Skip();
}

}  // namespace Tarnwell
