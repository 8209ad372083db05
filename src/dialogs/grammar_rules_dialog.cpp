/*
 * Shows the grammar rules of one registry language at a time in a list, and edits them directly in
 * the language vectors of GrammarRuleRegistry. The language choice and the rule list mirror the
 * registry by index: choice entry i is language i, and list row i is rule i of the chosen
 * language. Every change to a rules vector is therefore followed by RefillList or by an in-place
 * cell update, to keep that mapping. Add, Edit and Remove go through the static EditRule or a
 * confirmation box, and Save only writes what the registry already holds.
 */
#include "dialogs/grammar_rules_dialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/grammar_languages.h"
#include "dialogs/grammar_rule_editor_dialog.h"
#include "dialogs/model/grammar_rules_dialog_model.h"
#include "dialogs/show_box.h"
#include "platform/gui/list_rows.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

// Window ids that the event table below dispatches on, one per control that has a handler.
enum ControlId {
  kLanguageChoiceId = 7999,
  kRuleListId = 8000,
  kAddId = 8001,
  kEditId = 8002,
  kRemoveId = 8003,
  kToggleId = 8004,
  kSaveId = 8005,
};

}  // namespace

// Selecting and deselecting a row both run OnRuleSelectionChanged, so the buttons follow the
// selection. Activating a row (double-click or Enter) edits it, just as the Edit button does.
wxBEGIN_EVENT_TABLE(GrammarRulesDialog, wxDialog)
  EVT_CHOICE(kLanguageChoiceId, GrammarRulesDialog::OnLanguageChanged)
  EVT_LIST_ITEM_ACTIVATED(kRuleListId, GrammarRulesDialog::OnRuleActivated)
  EVT_LIST_ITEM_SELECTED(kRuleListId, GrammarRulesDialog::OnRuleSelectionChanged)
  EVT_LIST_ITEM_DESELECTED(kRuleListId, GrammarRulesDialog::OnRuleSelectionChanged)
  EVT_BUTTON(kAddId, GrammarRulesDialog::OnAdd)
  EVT_BUTTON(kEditId, GrammarRulesDialog::OnEdit)
  EVT_BUTTON(kRemoveId, GrammarRulesDialog::OnRemove)
  EVT_BUTTON(kToggleId, GrammarRulesDialog::OnToggle)
  EVT_BUTTON(kSaveId, GrammarRulesDialog::OnSave)
  EVT_BUTTON(wxID_CLOSE, GrammarRulesDialog::OnClose)
wxEND_EVENT_TABLE()

GrammarRulesDialog::GrammarRulesDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxS("Grammar Rules"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      registry(GrammarRuleRegistry::Instance()) {
  // Runs before FillLanguages so that the highlighter's languages appear in the choice. The
  // registry is the process-wide instance, so these additions stay after the dialog closes.
  AddHighlighterLanguages(registry);
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  auto* languageRow = new wxBoxSizer(wxHORIZONTAL);
  languageRow->Add(new wxStaticText(this, wxID_ANY, wxS("Language:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(6));
  languageChoice = new wxChoice(this, kLanguageChoiceId);
  languageRow->Add(languageChoice, 1);
  sizer->Add(languageRow, 0, wxEXPAND | wxALL, FromDIP(8));

  ruleList = new wxListCtrl(this, kRuleListId, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
  // Six columns, one for each text that GrammarRuleRowTexts returns. OnToggle relies on column 0
  // being Enabled.
  const ListColumn columns[kGrammarRuleColumns] = {{"Enabled", 60}, {"ID", 140},    {"Description", 180},
                                                   {"Action", 80},  {"Weight", 55}, {"Pattern", 160}};
  AppendListColumns(ruleList, columns);
  sizer->Add(ruleList, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));

  auto* ruleButtons = new wxBoxSizer(wxHORIZONTAL);
  ruleButtons->Add(new wxButton(this, kAddId, wxS("Add...")), 0, wxRIGHT, FromDIP(4));
  editButton = new wxButton(this, kEditId, wxS("Edit..."));
  ruleButtons->Add(editButton, 0, wxRIGHT, FromDIP(4));
  removeButton = new wxButton(this, kRemoveId, wxS("Remove"));
  ruleButtons->Add(removeButton, 0, wxRIGHT, FromDIP(4));
  toggleButton = new wxButton(this, kToggleId, wxS("Enable/Disable"));
  ruleButtons->Add(toggleButton, 0);
  sizer->Add(ruleButtons, 0, wxALL, FromDIP(8));

  auto* bottomRow = new wxBoxSizer(wxHORIZONTAL);
  bottomRow->AddStretchSpacer();
  bottomRow->Add(new wxButton(this, kSaveId, wxS("Save")), 0, wxRIGHT, FromDIP(6));
  bottomRow->Add(new wxButton(this, wxID_CLOSE, wxS("Close")), 0);
  sizer->Add(bottomRow, 0, wxEXPAND | wxALL, FromDIP(8));
  SetSizer(sizer);
  SetEscapeId(wxID_CLOSE);
  // Starts at 720x520 DIP, and each dimension grows to the best size when the controls need more.
  wxSize size = FromDIP(wxSize(720, 520));
  size.IncTo(GetBestSize());
  SetSize(size);

  // Order matters here. The choice must be filled and selected before RefillList asks
  // SelectedLanguage, and the list must be filled before UpdateButtons reads its selection. With
  // no languages, the list stays empty and the row buttons stay off.
  FillLanguages();
  if (languageChoice->GetCount() > 0) languageChoice->SetSelection(0);
  RefillList();
  UpdateButtons();
}

GrammarRulesDialog::~GrammarRulesDialog() = default;

// Being static, it needs no GrammarRulesDialog and touches no list, so callers refresh their own
// views after a true result.
bool GrammarRulesDialog::EditRule(wxWindow* parent, GrammarRule& rule, bool isNew) {
  GrammarRuleEditorDialog editor(parent, rule, isNew);
  if (editor.ShowModal() != wxID_OK) return false;
  editor.ApplyTo(rule);
  return true;
}

void GrammarRulesDialog::OnLanguageChanged(wxCommandEvent&) {
  RefillList();
  UpdateButtons();
}

void GrammarRulesDialog::OnRuleActivated(wxListEvent&) { EditSelectedRule(); }

void GrammarRulesDialog::OnRuleSelectionChanged(wxListEvent&) { UpdateButtons(); }

// The new rule is built and edited on its own and appended only after OK, so Cancel adds nothing.
// Appending at the end keeps row i equal to rule i once the list is rebuilt.
void GrammarRulesDialog::OnAdd(wxCommandEvent&) {
  GrammarLanguage* language = SelectedLanguage();
  if (!language) return;
  GrammarRule rule = NewGrammarRule(*language);
  if (!EditRule(this, rule, true)) return;
  language->rules.push_back(std::move(rule));
  RefillList();
}

void GrammarRulesDialog::OnEdit(wxCommandEvent&) { EditSelectedRule(); }

void GrammarRulesDialog::EditSelectedRule() {
  const long row = SelectedRow();
  if (row < 0) return;
  // SelectedLanguage is non-null here, because SelectedRow returns -1 whenever it is null.
  GrammarRule& rule = SelectedLanguage()->rules[static_cast<size_t>(row)];
  // Editing a copy leaves the registry's rule unchanged until OK; the rule is then replaced in one
  // assignment.
  GrammarRule copy = rule;
  if (!EditRule(this, copy, false)) return;
  rule = std::move(copy);
  RefillList();
  // RefillList drops the selection, so the edited row is selected and focused again. For example,
  // editing rule 3 leaves row 3 highlighted and the row buttons enabled.
  ruleList->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void GrammarRulesDialog::OnRemove(wxCommandEvent&) {
  const long row = SelectedRow();
  if (row < 0) return;
  std::vector<GrammarRule>& rules = SelectedLanguage()->rules;
  // The question is built before erasing, while the rule still exists.
  const std::string question = RemoveGrammarRuleQuestion(rules[static_cast<size_t>(row)]);
  if (wxMessageBox(ToWx(question), wxS("Confirm"), wxYES_NO | wxICON_QUESTION, this) != wxYES) return;
  // Erasing shifts later rules up by one: removing row 2 of 5 moves rule 3 to index 2. So the
  // whole list is rebuilt, and with the selection gone the row buttons are turned off.
  rules.erase(rules.begin() + row);
  RefillList();
  UpdateButtons();
}

void GrammarRulesDialog::OnToggle(wxCommandEvent&) {
  const long row = SelectedRow();
  if (row < 0) return;
  GrammarRule& rule = SelectedLanguage()->rules[static_cast<size_t>(row)];
  // Only column 0 is rewritten, so the row keeps its position and selection.
  rule.enabled = !rule.enabled;
  ruleList->SetItem(row, 0, ToWx(GrammarRuleRowTexts(rule)[0]));
}

void GrammarRulesDialog::OnSave(wxCommandEvent&) {
  // Edits are already live in the registry; this only persists them and reports Save's result
  // together with the file path.
  ShowBox(GrammarRulesSaveMessage(registry.Save(), registry.FilePath()), this);
}

void GrammarRulesDialog::OnClose(wxCommandEvent&) {
  SetReturnCode(wxID_CLOSE);  // EndDialog keeps the code only for a modal loop
  EndDialog(wxID_CLOSE);
}

// A choice index maps straight to a registry index. A selection of -1 (nothing chosen) or one past
// the end of the languages yields null.
GrammarLanguage* GrammarRulesDialog::SelectedLanguage() const {
  const int selection = languageChoice->GetSelection();
  std::vector<GrammarLanguage>& languages = registry.Languages();
  if (selection < 0 || static_cast<size_t>(selection) >= languages.size()) return nullptr;
  return &languages[static_cast<size_t>(selection)];
}

long GrammarRulesDialog::SelectedRow() const {
  // Searching from -1 finds the first selected row, and with wxLC_SINGLE_SEL it is the only one.
  // The size check keeps a stale row from indexing past the rules vector.
  const long row = ruleList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  const GrammarLanguage* language = SelectedLanguage();
  if (row < 0 || !language || static_cast<size_t>(row) >= language->rules.size()) return -1;
  return row;
}

void GrammarRulesDialog::FillLanguages() {
  languageChoice->Clear();
  for (const GrammarLanguage& language : registry.Languages()) languageChoice->Append(ToWx(language.name));
}

// Rebuilt from scratch in rule order so that row i is rule i. With no language selected, the list
// is left empty.
void GrammarRulesDialog::RefillList() {
  ruleList->DeleteAllItems();
  const GrammarLanguage* language = SelectedLanguage();
  if (!language) return;
  for (const GrammarRule& rule : language->rules) AppendListRow(ruleList, GrammarRuleRowTexts(rule));
}

// Add stays enabled at all times; Edit, Remove and Enable/Disable need a selected row.
void GrammarRulesDialog::UpdateButtons() {
  const bool hasSelection = ruleList->GetSelectedItemCount() > 0;
  for (wxButton* button : {editButton, removeButton, toggleButton}) button->Enable(hasSelection);
}

}  // namespace Tarnwell
