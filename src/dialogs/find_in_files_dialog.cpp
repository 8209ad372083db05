/*
 * Runs the Find in Files dialog: a search line with regex and case options, a FindResultList, a
 * status line and Close. OnSearch runs SearchFiles over every given file, replaces matches, then
 * FillResults has the list show them and sets the summary. Activating a result opens its file
 * through the launcher, which is an XdgOpenLauncher when none is given.
 */
#include "dialogs/find_in_files_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/find_result_list.h"
#include "platform/gui/text_edge.h"
#include "platform/launcher.h"

namespace Tarnwell {

FindInFilesDialog::FindInFilesDialog(wxWindow* parent, const std::vector<std::string>& filePaths,
                                     const std::vector<std::string>& displayNames, std::shared_ptr<Launcher> opener)
    : wxDialog(parent, wxID_ANY, ToWx(kFindInFilesTitle), wxDefaultPosition, wxSize(800, 550),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      files{filePaths, displayNames},
      launcher(opener ? std::move(opener) : std::make_shared<XdgOpenLauncher>()) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  auto* searchRow = new wxBoxSizer(wxHORIZONTAL);
  searchRow->Add(new wxStaticText(this, wxID_ANY, wxS("Search:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  searchText = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(300, -1), wxTE_PROCESS_ENTER);
  searchRow->Add(searchText, 1, wxRIGHT, 8);
  regexCheck = new wxCheckBox(this, wxID_ANY, wxS("Regex"));
  searchRow->Add(regexCheck, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  caseCheck = new wxCheckBox(this, wxID_ANY, wxS("Case sensitive"));
  searchRow->Add(caseCheck, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  auto* searchButton = new wxButton(this, wxID_ANY, wxS("Search"), wxDefaultPosition, wxSize(80, -1));
  searchRow->Add(searchButton, 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(searchRow, 0, wxEXPAND | wxALL, 8);

  // The list is given the addresses of matches and files; after a search, FillResults tells it to
  // show the new matches.
  resultList = new FindResultList(this, &matches, &files);
  sizer->Add(resultList, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

  statusText = new wxStaticText(this, wxID_ANY, wxString());
  sizer->Add(statusText, 0, wxEXPAND | wxALL, 8);

  auto* closeRow = new wxBoxSizer(wxHORIZONTAL);
  closeRow->AddStretchSpacer();
  auto* close = new wxButton(this, wxID_CLOSE, wxS("Close"));
  closeRow->Add(close, 0, wxALL, 4);
  sizer->Add(closeRow, 0, wxEXPAND | wxRIGHT | wxBOTTOM, 6);
  SetSizer(sizer);

  searchButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSearch(); });
  searchText->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnSearch(); });
  resultList->Bind(wxEVT_LIST_ITEM_ACTIVATED, &FindInFilesDialog::OnResultActivated, this);
  close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    SetReturnCode(wxID_CLOSE);  // EndDialog keeps the code only for a modal loop
    EndDialog(wxID_CLOSE);
  });
  searchText->SetFocus();
}

FindInFilesDialog::~FindInFilesDialog() = default;

void FindInFilesDialog::OnSearch() {
  const std::string pattern = FromWx(searchText->GetValue());
  // An empty pattern searches nothing and leaves the earlier results in place.
  if (pattern.empty()) return;
  Search(pattern, regexCheck->GetValue(), caseCheck->GetValue());
  FillResults();
}

void FindInFilesDialog::Search(const std::string& pattern, bool useRegex, bool caseSensitive) {
  FindOutcome outcome = SearchFiles(files, pattern, useRegex, caseSensitive);
  // Matches are replaced even when the pattern is invalid, and the warning comes after.
  matches = std::move(outcome.matches);
  if (outcome.invalidPattern)
    wxMessageBox(ToWx(kInvalidRegexMessage), ToWx(kFindInFilesTitle), wxOK | wxICON_WARNING, this);
}

void FindInFilesDialog::FillResults() {
  resultList->ShowMatches();
  statusText->SetLabel(ToWx(FindSummaryText(matches, files)));
}

void FindInFilesDialog::OnResultActivated(wxListEvent& event) {
  const long row = event.GetIndex();
  // List row i stands for matches[i], so an index outside matches is ignored.
  if (row < 0 || static_cast<size_t>(row) >= matches.size()) return;
  launcher->OpenFile(files.paths[matches[row].fileIndex]);  // the outcome is not shown
}

}  // namespace Tarnwell
