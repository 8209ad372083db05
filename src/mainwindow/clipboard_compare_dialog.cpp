/*
 * A resizable dialog with two side-by-side fixed-pitch panes, separated by a splitter, holding the
 * texts to compare. Pane A is filled from the clipboard on construction. TextA and TextB read both
 * panes back through the same PaneText and ClipboardPaneText conversion. The Compare button
 * carries wxID_OK and Cancel carries wxID_CANCEL, the standard dialog ids.
 */
#include "mainwindow/clipboard_compare_dialog.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "mainwindow/model/clipboard_compare_files.h"
#include "platform/gui/clipboard_text.h"
#include "platform/gui/text_edge.h"
#include "platform/pane_text.h"

namespace Tarnwell {
namespace {

// One pane of the splitter: its label above a fixed-pitch text field that does not wrap.
wxTextCtrl* AddTextPane(wxSplitterWindow* splitter, const wxString& label, wxPanel*& pane) {
  // The pane is a child of the splitter and is handed back through the reference, because
  // SplitVertically needs both panels.
  pane = new wxPanel(splitter);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(pane, wxID_ANY, label), 0, wxALL, 4);
  auto* text = new wxTextCtrl(pane, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxTE_MULTILINE | wxHSCROLL | wxTE_DONTWRAP);
  // A 10-point teletype font keeps columns aligned; together with wxTE_DONTWRAP, long lines scroll
  // instead of wrapping.
  text->SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)));
  sizer->Add(text, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
  pane->SetSizer(sizer);
  return text;
}

std::string ComparedText(const wxTextCtrl* pane) {
  // Both panes convert the same way, so the two compared texts are in one form.
  return ClipboardPaneText(PaneText::FromPane(FromWx(pane->GetValue())));
}

}  // namespace

ClipboardCompareDialog::ClipboardCompareDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx(kClipboardDialogTitle), wxDefaultPosition,
               parent ? parent->FromDIP(wxSize(900, 500)) : wxSize(900, 500),
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(this, wxID_ANY, ToWx(kClipboardDialogPrompt)), 0, wxALL, 8);

  auto* splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxSP_LIVE_UPDATE | wxSP_3D);
  wxPanel* left = nullptr;
  wxPanel* right = nullptr;
  textA = AddTextPane(splitter, wxS("Text A:"), left);
  textB = AddTextPane(splitter, wxS("Text B:"), right);
  // Neither pane can shrink below 100 pixels, and gravity 0.5 shares any resize equally.
  splitter->SetMinimumPaneSize(100);
  splitter->SetSashGravity(0.5);
  splitter->SplitVertically(left, right);
  sizer->Add(splitter, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, wxID_OK, wxS("Compare")), 0, wxALL, 5);
  buttons->Add(new wxButton(this, wxID_CANCEL, wxS("Cancel")), 0, wxALL, 5);
  sizer->Add(buttons, 0, wxALIGN_CENTER | wxALL, 8);
  SetSizer(sizer);
  // Layout runs first so the splitter's client width is known when the sash is placed at its
  // middle.
  Layout();
  splitter->SetSashPosition(splitter->GetClientSize().GetWidth() / 2);

  // The clipboard's text goes into pane A; a clipboard that is locked or holds no text leaves
  // it empty.
  textA->ChangeValue(ToWxPaneText(ClipboardPaneText(ReadClipboardText())));
}

std::string ClipboardCompareDialog::TextA() const { return ComparedText(textA); }

std::string ClipboardCompareDialog::TextB() const { return ComparedText(textB); }

}  // namespace Tarnwell
