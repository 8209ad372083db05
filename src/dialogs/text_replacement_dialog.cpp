/*
 * Edits the rule list of the process-wide TextReplacementStore through a vector copied from the
 * store when the dialog is built. Add, Edit (also reached by activating a row), Remove and Toggle
 * change only that vector, and then FillList rebuilds every row from it. OK hands the vector to
 * AcceptReplacementRules and shows a message if saving failed. The stock Cancel button ends the
 * dialog without touching the store.
 */
#include "dialogs/text_replacement_dialog.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "analysis/text_replacement_store.h"
#include "dialogs/model/text_replacement_dialog_model.h"
#include "dialogs/replacement_rule_editor_dialog.h"
#include "platform/gui/list_rows.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

TextReplacementDialog::TextReplacementDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxS("Text Replacement Rules"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      working(TextReplacementStore::Instance().Rules()) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(this, wxID_ANY, ToWx(kTextReplacementExplanation)), 0, wxALL, FromDIP(8));

  ruleList = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES);
  const ListColumn columns[kReplacementRuleColumns] = {
      {"On", 35}, {"Description", 180}, {"Pattern", 180}, {"Replace with", 160}, {"Mode", 60}};
  AppendListColumns(ruleList, columns);
  sizer->Add(ruleList, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));

  auto* ruleButtons = new wxBoxSizer(wxHORIZONTAL);
  // Each button gets wxID_ANY and is bound straight to its member handler, so no id table is
  // needed. The last button gets no right margin.
  auto addButton = [&](const wxString& label, void (TextReplacementDialog::*handler)(wxCommandEvent&), bool last) {
    auto* button = new wxButton(this, wxID_ANY, label);
    button->Bind(wxEVT_BUTTON, handler, this);
    ruleButtons->Add(button, 0, last ? 0 : wxRIGHT, FromDIP(4));
  };
  addButton(wxS("Add..."), &TextReplacementDialog::OnAdd, false);
  addButton(wxS("Edit..."), &TextReplacementDialog::OnEdit, false);
  addButton(wxS("Remove"), &TextReplacementDialog::OnRemove, false);
  addButton(wxS("Toggle On/Off"), &TextReplacementDialog::OnToggle, true);
  sizer->Add(ruleButtons, 0, wxALL, FromDIP(8));

  auto* bottomRow = new wxBoxSizer(wxHORIZONTAL);
  bottomRow->AddStretchSpacer();
  auto* okButton = new wxButton(this, wxID_OK, wxS("OK"));
  // OnAccept does not skip the event, so it ends the dialog itself in place of the stock OK
  // handling.
  okButton->Bind(wxEVT_BUTTON, &TextReplacementDialog::OnAccept, this);
  bottomRow->Add(okButton, 0, wxRIGHT, FromDIP(4));
  bottomRow->Add(new wxButton(this, wxID_CANCEL, wxS("Cancel")), 0);  // the dialog's own cancel
  sizer->Add(bottomRow, 0, wxEXPAND | wxRIGHT | wxBOTTOM, FromDIP(8));
  SetSizer(sizer);
  wxSize size = FromDIP(wxSize(700, 440));
  size.IncTo(GetBestSize());
  SetSize(size);

  // Double-clicking a row or pressing Enter on it edits that rule.
  ruleList->Bind(wxEVT_LIST_ITEM_ACTIVATED, &TextReplacementDialog::OnRuleActivated, this);
  FillList();
}

TextReplacementDialog::~TextReplacementDialog() = default;

bool TextReplacementDialog::EditRule(wxWindow* parent, TextReplacementRule& rule, bool isNew) {
  ReplacementRuleEditorDialog editor(parent, rule, isNew);
  // The rule is changed only after OK, so a cancelled editor leaves it as it was.
  if (editor.ShowModal() != wxID_OK) return false;
  editor.ApplyTo(rule);
  return true;
}

void TextReplacementDialog::OnAdd(wxCommandEvent&) {
  // The new rule starts from its default values and joins the working list only if the editor
  // returns OK.
  TextReplacementRule rule;
  if (!EditRule(this, rule, true)) return;
  working.push_back(std::move(rule));
  FillList();
}

void TextReplacementDialog::OnEdit(wxCommandEvent&) { EditRow(SelectedRow()); }

// The activated index does not go through SelectedRow, so EditRow checks its range itself.
void TextReplacementDialog::OnRuleActivated(wxListEvent& event) { EditRow(event.GetIndex()); }

void TextReplacementDialog::EditRow(long row) {
  if (row < 0 || static_cast<size_t>(row) >= working.size()) return;
  // The rule is edited in place, and the rows are rebuilt only when it actually changed.
  if (EditRule(this, working[static_cast<size_t>(row)], false)) FillList();
}

void TextReplacementDialog::OnRemove(wxCommandEvent&) {
  const long row = SelectedRow();
  if (row < 0) return;
  // SelectedRow has already confirmed that the row is below working.size().
  working.erase(working.begin() + row);
  FillList();
}

void TextReplacementDialog::OnToggle(wxCommandEvent&) {
  const long row = SelectedRow();
  if (row < 0) return;
  // Flipping the flag and then rebuilding updates the row's On column.
  working[static_cast<size_t>(row)].enabled = !working[static_cast<size_t>(row)].enabled;
  FillList();
}

void TextReplacementDialog::OnAccept(wxCommandEvent&) {
  TextReplacementStore& store = TextReplacementStore::Instance();
  // The failure text is built from the store after the failed save.
  if (!AcceptReplacementRules(store, working))
    wxMessageBox(ToWx(ReplacementSaveFailureText(store)), wxS("Save Failed"), wxOK | wxICON_ERROR, this);
  SetReturnCode(wxID_OK);  // EndDialog keeps the code only for a modal loop
  EndDialog(wxID_OK);
}

long TextReplacementDialog::SelectedRow() const {
  const long row = ruleList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  // An index beyond working counts as no selection, so a list out of step with working cannot
  // index past its end.
  return row >= 0 && static_cast<size_t>(row) < working.size() ? row : -1;
}

void TextReplacementDialog::FillList() {
  // Rebuilding clears the selection, so the user must pick a row again after any change.
  ruleList->DeleteAllItems();
  for (const TextReplacementRule& rule : working) AppendListRow(ruleList, ReplacementRuleRowTexts(rule));
}

}  // namespace Tarnwell
