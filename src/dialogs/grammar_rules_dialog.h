#pragma once
#include <wx/dialog.h>

#include "analysis/grammar_rule_registry.h"

class wxButton;
class wxChoice;
class wxListCtrl;
class wxListEvent;

namespace Tarnwell {

// "Grammar Rules": the rules of one language at a time, edited in place in the process-wide
// GrammarRuleRegistry, so every change counts at once; only Save writes "grammar_rules.conf".
// Opening it adds the syntax highlighter's languages to the registry first.
class GrammarRulesDialog : public wxDialog {
 public:
  explicit GrammarRulesDialog(wxWindow* parent);
  ~GrammarRulesDialog() override;

  // The rule editor ("Add Rule" when isNew, else "Edit Rule"): true and rule changed (its
  // compiled flag cleared) when the user pressed OK; false and rule untouched otherwise.
  static bool EditRule(wxWindow* parent, GrammarRule& rule, bool isNew);

 private:
  void OnLanguageChanged(wxCommandEvent& event);
  void OnRuleActivated(wxListEvent& event);
  void OnRuleSelectionChanged(wxListEvent& event);
  void OnAdd(wxCommandEvent& event);
  void OnEdit(wxCommandEvent& event);
  void OnRemove(wxCommandEvent& event);
  void OnToggle(wxCommandEvent& event);
  void OnSave(wxCommandEvent& event);
  void OnClose(wxCommandEvent& event);
  void EditSelectedRule();

  // The language of the choice's selected entry, or null.
  GrammarLanguage* SelectedLanguage() const;
  // The first selected row when it names a rule of the selected language, else -1.
  long SelectedRow() const;
  void FillLanguages();
  void RefillList();
  void UpdateButtons();

  GrammarRuleRegistry& registry;  // entry i of languageChoice is language i of the registry
  wxChoice* languageChoice = nullptr;
  wxListCtrl* ruleList = nullptr;  // row i shows rule i of the selected language
  wxButton* editButton = nullptr;
  wxButton* removeButton = nullptr;
  wxButton* toggleButton = nullptr;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
