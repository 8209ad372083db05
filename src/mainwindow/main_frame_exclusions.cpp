// Narrowing and walking a comparison: folders to exclude, ignore patterns suggested from the
// saved sessions, and the next difference not yet reviewed.
#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/dataview.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include <map>

#include "dialogs/directory_input_panel.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/folder_exclusion.h"
#include "mainwindow/model/review_walk.h"
#include "mainwindow/results_model.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

// The exclusion dialog over the folder set; the keys of the folders selected when the user
// chose "Exclude Selected", in the tree's order of the selection; empty otherwise.
std::vector<std::string> AskFoldersToExclude(wxWindow* parent, const FolderSet& folders) {
  // 480 by 500 DIP, and resizable, so a long folder tree can be seen in full.
  wxDialog dialog(parent, wxID_ANY, ToWx(kSelectFoldersTitle), wxDefaultPosition,
                  parent->FromDIP(wxSize(480, 500)), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* hint = new wxStaticText(&dialog, wxID_ANY, ToWx(kSelectFoldersText));
  // Wrapped at 460 DIP, just inside the dialog's starting width.
  hint->Wrap(parent->FromDIP(460));
  sizer->Add(hint, 0, wxALL, 8);
  // Multiple selection lets several folders go at once. The root is hidden, so only folder items
  // can be selected.
  auto* tree = new wxTreeCtrl(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTR_MULTIPLE | wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxBORDER_SUNKEN);
  sizer->Add(tree, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(&dialog, wxID_ANY, ToWx(FoldersFoundText(folders.size()))), 0, wxALIGN_CENTER_VERTICAL);
  row->AddStretchSpacer();
  row->Add(new wxButton(&dialog, wxID_OK, wxS("Exclude Selected")), 0, wxRIGHT, 6);
  row->Add(new wxButton(&dialog, wxID_CANCEL, wxS("Cancel")));
  sizer->Add(row, 0, wxEXPAND | wxALL, 8);
  dialog.SetSizer(sizer);

  const std::vector<ExclusionTreeNode> nodes = BuildExclusionTree(folders);
  const wxTreeItemId root = tree->AddRoot(wxS("root"));
  std::vector<wxTreeItemId> items;
  for (const ExclusionTreeNode& node : nodes) {
    // The nodes list each parent before its children, so items[node.parent] is already appended; a
    // negative parent means top level. items and nodes share their indexes.
    items.push_back(tree->AppendItem(node.parent < 0 ? root : items[node.parent], ToWx(node.label)));
  }
  tree->ExpandAll();
  // Cancel returns an empty list.
  if (dialog.ShowModal() != wxID_OK) return {};

  // A tree item is identified here by its opaque ID pointer, mapped to the folder key of the node
  // at the same index.
  std::map<void*, std::string> keyOfItem;
  for (size_t i = 0; i < items.size(); ++i) keyOfItem[items[i].GetID()] = nodes[i].key;
  wxArrayTreeItemIds selected;
  tree->GetSelections(selected);
  std::vector<std::string> keys;
  // Selections without a key are skipped. Keys come back in the order GetSelections gives them.
  for (wxTreeItemId item : selected) {
    auto key = keyOfItem.find(item.GetID());
    if (key != keyOfItem.end()) keys.push_back(key->second);
  }
  return keys;
}

}  // namespace

void MainFrame::OnSelectFoldersToExclude(wxCommandEvent&) {
  // The folders come from the last run's rows when there are any. Otherwise they come from the
  // sources' trees as entered.
  const FolderSet folders =
      !allResults.empty() ? FoldersOfResultRows(allResults) : FoldersOfSourceTrees(inputPanel->GetSources());
  if (folders.empty()) {
    wxMessageBox(ToWx(kNoFoldersFoundText), ToWx(kExcludeFoldersTitle), wxOK | wxICON_INFORMATION);
    return;
  }
  const int added = AddFolderExclusions(options.filters, AskFoldersToExclude(this, folders));
  // Only a positive count is reported; otherwise no message is shown.
  if (added > 0) {
    wxMessageBox(ToWx(FolderExclusionsAddedText(added)), ToWx(kExcludeFoldersTitle), wxOK | wxICON_INFORMATION);
  }
}

void MainFrame::OnSuggestIgnorePatterns(wxCommandEvent&) {
  const std::vector<std::string> patterns = sessionManager.GetSuggestedIgnorePatterns(kMaxSuggestedPatterns);
  if (patterns.empty()) {
    wxMessageBox(ToWx(kNoSuggestionsText), ToWx(kSuggestPatternsTitle), wxOK | wxICON_INFORMATION, this);
    return;
  }
  wxArrayString choices;
  for (const std::string& pattern : patterns) choices.Add(ToWx(pattern));
  wxMultiChoiceDialog dialog(this, ToWx(kSuggestPatternsText), ToWx(kSuggestPatternsTitle), choices);
  wxArrayInt checked;
  // Patterns already in the filters start out checked.
  const std::vector<bool> present = SuggestionsAlreadyPresent(options.filters, patterns);
  for (size_t i = 0; i < present.size(); ++i) {
    if (present[i]) checked.Add(static_cast<int>(i));
  }
  dialog.SetSelections(checked);
  if (dialog.ShowModal() != wxID_OK) return;
  std::vector<std::string> chosen;
  // The choices were added in the same order as patterns, so a dialog index is also an index into
  // patterns.
  for (int index : dialog.GetSelections()) chosen.push_back(patterns[static_cast<size_t>(index)]);
  // With nothing chosen the filters and status are left alone.
  if (chosen.empty()) return;
  SetStatus(SuggestedPatternsStatusText(AddSuggestedPatterns(options.filters, chosen)), -1);
}

void MainFrame::OnNextUnreviewed(wxCommandEvent&) {
  if (resultsView == nullptr || shownResults.empty()) return;
  std::optional<size_t> current;
  wxDataViewItemArray selected;
  resultsView->GetSelections(selected);
  if (!selected.empty()) {
    if (const ComparisonResult* row = resultsModel->GetResult(selected[0])) {
      // The model's rows point into shownResults, so subtracting the vector's start gives the
      // row's index there.
      current = static_cast<size_t>(row - shownResults.data());
    }
  }
  SessionData session;
  // With no session name, or a load that fails, the review state is empty, so every row counts as
  // unreviewed to FindNextUnreviewed.
  const bool loaded = !currentSessionName.empty() && sessionManager.LoadSession(currentSessionName, session);
  const std::optional<size_t> found =
      FindNextUnreviewed(shownResults, current, loaded ? session.reviewStatus : std::map<std::string, std::string>());
  if (!found) {
    SetStatus(kNoMoreUnreviewedText, -1);
    return;
  }
  wxDataViewItemArray items;
  resultsModel->GetResultItems(items);
  // The model's items are scanned for the one whose row has the found row's address. Only that
  // item is selected and scrolled into view.
  for (const wxDataViewItem& item : items) {
    if (resultsModel->GetResult(item) != &shownResults[*found]) continue;
    resultsView->UnselectAll();
    resultsView->Select(item);
    resultsView->EnsureVisible(item);
    break;
  }
  // The status names the path even if no matching item was found above.
  SetStatus(JumpedToText(shownResults[*found].relativePath), -1);
}

}  // namespace Tarnwell
