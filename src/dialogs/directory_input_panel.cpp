/*
 * Keeps a vertical list of source rows. Each row is a line with a kind choice, a path box and
 * Browse and Remove buttons, plus a branch line shown or hidden by kind. Each SourceRow pairs its
 * controls with a SourceRowModel, and CurrentModel merges that model with what the controls show.
 * The model functions build sources from those merged models, validate them and split passwords
 * out of them. Adding or removing a row renumbers the rows and lays the panel out again. Handlers
 * find their row from the control's parent panel, so row positions may shift freely.
 */
#include "dialogs/directory_input_panel.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/model/directory_input_panel_model.h"
#include "dialogs/model/source_browsing.h"
#include "dialogs/model/source_kind_policy.h"
#include "dialogs/model/source_row_build.h"
#include "dialogs/model/source_row_validation.h"
#include "dialogs/model/url_password.h"
#include "platform/gui/clipboard_text.h"
#include "platform/gui/text_edge.h"
#include "presentation/theme_manager.h"

namespace Tarnwell {
namespace {

// Turns any range of strings into the wxArrayString that choices and combo boxes take.
wxArrayString ToWxArray(const auto& texts) {
  wxArrayString items;
  for (const auto& text : texts) items.Add(ToWx(text));
  return items;
}

}  // namespace

DirectoryInputPanel::DirectoryInputPanel(wxWindow* parent, const AdminPolicy& adminPolicy, RecentPaths& recentPaths)
    : wxPanel(parent), adminPolicy(adminPolicy), recentPaths(recentPaths) {
  rowsSizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(rowsSizer);
}

void DirectoryInputPanel::SetSources(const std::vector<SourceLocation>& sources) {
  for (SourceRow& row : rows) {
    // Each panel is detached before Destroy so the sizer keeps no pointer to a destroyed panel.
    rowsSizer->Detach(row.rowPanel);
    rowsSizer->Detach(row.branchPanel);
    row.rowPanel->Destroy();
    row.branchPanel->Destroy();
  }
  rows.clear();
  // One row per source, then blank rows until there are kMinimumSourceRows.
  for (const SourceLocation& source : sources) AddSourceRow(source);
  while (rows.size() < kMinimumSourceRows) AddSourceRow(SourceLocation());
}

std::vector<SourceLocation> DirectoryInputPanel::GetSources() {
  // Sources are built from the rows as shown, before any password is moved out of a path below.
  std::vector<SourceLocation> sources = BuildSources(CurrentModels(), {gitHubToken, &ReadClipboardText}, recentPaths);
  for (SourceRow& row : rows) {
    SourceRowModel current = CurrentModel(row);
    // Rows where the move does not apply stay unchanged. For the others, the row model keeps the
    // user name and password, and the box shows the path returned without them.
    if (!MovePathPasswordIntoSettings(current)) continue;
    row.model.userName = current.userName;
    row.model.password = current.password;
    SetRowPath(row, current.pathText);
  }
  return sources;
}

std::vector<std::string> DirectoryInputPanel::ShownPathTexts() const {
  std::vector<std::string> texts;
  for (const SourceRowModel& model : CurrentModels()) {
    std::string user, password;
    // Only the returned path is kept; the user and password split out of it are dropped.
    texts.push_back(SplitUrlPassword(model.pathText, user, password));
  }
  return texts;
}

bool DirectoryInputPanel::ValidateSources(wxString& error) const {
  std::string message;
  if (ValidateRows(CurrentModels(), adminPolicy, message)) return true;
  error = ToWx(message);
  return false;
}

void DirectoryInputPanel::SetGitHubToken(const std::string& token) { gitHubToken = token; }

void DirectoryInputPanel::AddSourceRow(const SourceLocation& source) {
  // i is the new row's position. Its control IDs and label come from it, and RenumberRows keeps
  // the label current later.
  const size_t i = rows.size();
  SourceRow row;
  row.index = i;
  row.model = RowFromSource(source);

  row.rowPanel = new wxPanel(this);
  auto* line = new wxBoxSizer(wxHORIZONTAL);
  row.rowLabel = new wxStaticText(row.rowPanel, wxID_ANY, ToWx(RowLabel(i)));
  row.rowLabel->SetMinSize(wxSize(70, -1));
  line->Add(row.rowLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  row.typeChoice = new wxChoice(row.rowPanel, kTypeChoiceBaseId + static_cast<int>(i), wxDefaultPosition, wxDefaultSize,
                                ToWxArray(SourceKindItemTexts()));
  // The choice's item index is the SourceKind value, so SourceKindItemTexts must list the kinds in
  // enum order.
  row.typeChoice->SetSelection(static_cast<int>(row.model.kind));
  line->Add(row.typeChoice, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  // The recent paths are reloaded for each new row, so its dropdown shows the current list.
  recentPaths.LoadMru();
  row.pathBox = new wxComboBox(row.rowPanel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                               ToWxArray(recentPaths.MruPaths()), wxCB_DROPDOWN);
  SetRowPath(row, row.model.pathText);
  line->Add(row.pathBox, 1, wxEXPAND | wxRIGHT, 5);
  row.browseButton = new wxButton(row.rowPanel, kBrowseButtonBaseId + static_cast<int>(i), wxS("Browse..."));
  row.browseButton->SetMinSize(wxSize(80, -1));
  line->Add(row.browseButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  row.removeButton = new wxButton(row.rowPanel, kRemoveButtonBaseId + static_cast<int>(i), wxS("Remove"));
  row.removeButton->SetMinSize(wxSize(70, -1));
  // i + 1 is the row count once this row is added.
  row.removeButton->Enable(RemoveAllowed(i + 1));
  line->Add(row.removeButton, 0, wxALIGN_CENTER_VERTICAL);
  row.rowPanel->SetSizer(line);
  rowsSizer->Add(row.rowPanel, 0, wxEXPAND | wxALL, 3);

  row.branchPanel = new wxPanel(this);
  auto* branchLine = new wxBoxSizer(wxHORIZONTAL);
  branchLine->AddSpacer(75);
  row.branchLabel = new wxStaticText(row.branchPanel, wxID_ANY, wxS("Branch:"));
  branchLine->Add(row.branchLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  row.branchChoice = new wxChoice(row.branchPanel, wxID_ANY);
  FillBranchChoice(row, BranchChoiceOf(row.model));
  branchLine->Add(row.branchChoice, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  auto* refreshButton =
      new wxButton(row.branchPanel, wxID_ANY, wxS("Refresh Branches"), wxDefaultPosition, wxSize(120, -1));
  branchLine->Add(refreshButton, 0, wxALIGN_CENTER_VERTICAL);
  row.branchPanel->SetSizer(branchLine);
  rowsSizer->Add(row.branchPanel, 0, wxEXPAND | wxALL, 3);
  row.branchPanel->Show(source.type == GIT_REPO);

  row.browseButton->Bind(wxEVT_BUTTON, &DirectoryInputPanel::OnBrowseClicked, this);
  row.removeButton->Bind(wxEVT_BUTTON, &DirectoryInputPanel::OnRemoveClicked, this);
  row.typeChoice->Bind(wxEVT_CHOICE, &DirectoryInputPanel::OnTypeChanged, this);
  // The refresh button has no ID of its own. Like the other handlers, it finds its row through its
  // parent panel at click time, so rows removed before the click do not matter.
  refreshButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
    if (std::optional<size_t> position = RowOfControl(event.GetEventObject())) RefreshBranches(*position);
  });
  // A row added after the window took its theme wears it too.
  ThemeManager::Instance()->ApplyToWindow(row.rowPanel);
  ThemeManager::Instance()->ApplyToWindow(row.branchPanel);
  rows.push_back(std::move(row));
  RenumberRows();  // every Remove follows the new count
  LayOutRows();
}

void DirectoryInputPanel::RemoveSourceRow(size_t position) {
  // The row count is checked before the position: when removal is not allowed, any position just
  // shows the message.
  if (!RemoveAllowed(rows.size())) {
    wxMessageBox(ToWx(kCannotRemoveMessage), ToWx(kCannotRemoveCaption), wxOK | wxICON_INFORMATION, nullptr);
    return;
  }
  if (position >= rows.size()) return;
  wxPanel* rowPanel = rows[position].rowPanel;
  wxPanel* branchPanel = rows[position].branchPanel;
  rowsSizer->Detach(rowPanel);
  rowsSizer->Detach(branchPanel);
  rowPanel->Hide();
  branchPanel->Hide();
  // The click that asked for this comes from a button on rowPanel: destroy once it is handled.
  CallAfter([rowPanel, branchPanel] {
    rowPanel->Destroy();
    branchPanel->Destroy();
  });
  // Erased from rows at once, so RowOfControl no longer finds this row's controls while they wait
  // to be destroyed.
  rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(position));
  RenumberRows();
  LayOutRows();
  Refresh();
}

void DirectoryInputPanel::RenumberRows() {
  for (size_t k = 0; k < rows.size(); ++k) {
    // Index and label follow the position: removing row 1 of three makes the former row 2 into row
    // 1.
    rows[k].index = k;
    rows[k].rowLabel->SetLabel(ToWx(RowLabel(k)));
    rows[k].removeButton->Enable(RemoveAllowed(rows.size()));
  }
}

void DirectoryInputPanel::OnRemoveClicked(wxCommandEvent& event) {
  if (std::optional<size_t> position = RowOfControl(event.GetEventObject())) RemoveSourceRow(*position);
}

void DirectoryInputPanel::OnTypeChanged(wxCommandEvent& event) {
  std::optional<size_t> position = RowOfControl(event.GetEventObject());
  if (!position) return;
  SourceRow& row = rows[*position];
  SourceKind kind = KindAtChoiceIndex(event.GetSelection());
  if (std::optional<std::string> blocked = BlockedKindMessage(kind, adminPolicy)) {
    wxMessageBox(ToWx(*blocked), ToWx(kBlockedKindCaption), wxOK | wxICON_WARNING, this);
    // A kind the policy blocks falls back to Local, both in the choice and in the setup applied
    // below.
    kind = SourceKind::Local;
    row.typeChoice->SetSelection(static_cast<int>(kind));
  }
  ApplyKindSetup(row, kind);
  // Laid out again because ApplyKindSetup may show or hide the branch line.
  LayOutRows();
}

void DirectoryInputPanel::OnBrowseClicked(wxCommandEvent& event) {
  if (std::optional<size_t> position = RowOfControl(event.GetEventObject())) BrowseRow(*position);
}

std::optional<size_t> DirectoryInputPanel::RowOfControl(const wxObject* control) const {
  const auto* window = wxDynamicCast(control, wxWindow);
  if (!window) return std::nullopt;
  // Every row control's parent is either its rowPanel or its branchPanel.
  const wxWindow* line = window->GetParent();
  for (size_t k = 0; k < rows.size(); ++k) {
    if (rows[k].rowPanel == line || rows[k].branchPanel == line) return k;
  }
  return std::nullopt;
}

void DirectoryInputPanel::FillBranchChoice(SourceRow& row, const BranchChoiceItems& branches) {
  row.branchChoice->Set(ToWxArray(branches.items));
  row.branchChoice->SetSelection(static_cast<int>(branches.selected));
}

void DirectoryInputPanel::SetRowPath(SourceRow& row, const std::string& path) {
  row.model.pathText = path;
  row.pathBox->ChangeValue(ToWx(path));
}

SourceRowModel DirectoryInputPanel::CurrentModel(const SourceRow& row) const {
  SourceRowModel model = row.model;
  model.kind = KindAtChoiceIndex(row.typeChoice->GetSelection());
  // A path that is not valid UTF-8 is shown decoded as Windows-1252 (ToWx), which does not
  // convert back to its bytes: take the bytes of whatever the box was given or offers.
  const wxString shown = row.pathBox->GetValue();
  model.pathText = FromWx(shown);
  if (shown == ToWx(row.model.pathText)) {
    model.pathText = row.model.pathText;
  } else {
    for (const std::string& recent : recentPaths.MruPaths()) {
      // The last recent path whose displayed form equals the box text wins; with no match,
      // FromWx's conversion stays.
      if (shown == ToWx(recent)) model.pathText = recent;
    }
  }
  int branch = row.branchChoice->GetSelection();
  // With no branch selected, the row model's branch stays.
  if (branch != wxNOT_FOUND) model.branch = FromWx(row.branchChoice->GetString(static_cast<unsigned>(branch)));
  return model;
}

std::vector<SourceRowModel> DirectoryInputPanel::CurrentModels() const {
  std::vector<SourceRowModel> models;
  models.reserve(rows.size());
  for (const SourceRow& row : rows) models.push_back(CurrentModel(row));
  return models;
}

void DirectoryInputPanel::ApplyKindSetup(SourceRow& row, SourceKind kind) {
  const SourceKindSetup& setup = SetupOf(kind);
  row.browseButton->SetLabel(ToWx(setup.buttonLabel));
  row.browseButton->Enable(setup.buttonEnabled);
  row.branchPanel->Show(setup.showsBranchLine);
  // A new kind keeps the path only when it suits that kind; the recent local paths are not
  // offered again.
  const std::string path = CurrentModel(row).pathText;
  row.pathBox->Clear();
  SetRowPath(row, PathSuitsKind(path, kind) ? path : std::string());
  ForgetKindSettings(row.model);
  row.pathBox->Enable(setup.pathEnabled);
  row.pathBox->SetHint(ToWx(setup.hint));
}

void DirectoryInputPanel::LayOutRows() {
  rowsSizer->Layout();
  // A 600-pixel minimum width before Fit, so the panel never gets narrower than that.
  SetMinSize(wxSize(600, -1));
  Fit();
  wxWindow* ancestor = GetParent();
  while (ancestor && ancestor->GetName() != wxS("mainPanel")) ancestor = ancestor->GetParent();
  if (!ancestor) ancestor = GetParent();
  if (ancestor) ancestor->Layout();
}

}  // namespace Tarnwell
