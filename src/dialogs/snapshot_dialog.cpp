/*
 * Runs the folder snapshot window. RefreshList reloads snapshotPaths from FolderSnapshot and fills
 * the list so that row i shows snapshotPaths[i]; SelectedPath reads through that mapping. Taking a
 * snapshot goes through folder, name and hashing prompts, then captures with a progress dialog,
 * saves and reports the outcome. Any action that saves or removes a file then calls RefreshList.
 * Comparing only sets the two public paths and ends the dialog with wxID_OK; the caller does the
 * comparison.
 */
#include "dialogs/snapshot_dialog.h"

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include <cstdio>
#include <exception>

#include "core/logger.h"
#include "dialogs/model/snapshot_dialog_model.h"
#include "platform/gui/list_rows.h"
#include "platform/gui/text_edge.h"
#include "sources/folder_snapshot.h"

namespace Tarnwell {

SnapshotDialog::SnapshotDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx(kSnapshotsTitle), wxDefaultPosition, wxSize(680, 440),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(this, wxID_ANY, ToWx(kSnapshotsIntro)), 0, wxALL, 8);

  snapshotList =
      new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES);
  const ListColumn columns[] = {{"Name", 200}, {"Source", 240}, {"Taken", 160}, {"Files", 60, ListAlign::Right}};
  AppendListColumns(snapshotList, columns);
  sizer->Add(snapshotList, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* take = new wxButton(this, wxID_ANY, wxS("Take Snapshot..."));
  auto* compare = new wxButton(this, wxID_ANY, wxS("Compare with Live Folder..."));
  // The same button serves as the local used for binding and as the member that UpdateDeleteButton
  // enables and disables.
  auto* remove = deleteButton = new wxButton(this, wxID_ANY, wxS("Delete"));
  auto* close = new wxButton(this, wxID_CLOSE, wxS("Close"));
  // Take, Compare and Delete sit at the left in that order; the stretch spacer pushes Close to the
  // right edge.
  for (wxButton* button : {take, compare, remove}) buttons->Add(button, 0, wxRIGHT, 4);
  buttons->AddStretchSpacer();
  buttons->Add(close, 0);
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 8);
  SetSizer(sizer);

  take->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnTakeSnapshot(); });
  compare->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCompareWithLive(); });
  remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); });
  // Both selection and deselection re-check, so Delete follows the selection both ways.
  snapshotList->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateDeleteButton(); });
  snapshotList->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateDeleteButton(); });
  close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    SetReturnCode(wxID_CLOSE);  // EndDialog keeps the code only for a modal loop
    EndDialog(wxID_CLOSE);
  });
  // RefreshList also sets Delete's first state, which is disabled because no row is selected yet.
  RefreshList();
  CentreOnParent(wxBOTH);
}

SnapshotDialog::~SnapshotDialog() = default;

void SnapshotDialog::RefreshList() {
  snapshotList->DeleteAllItems();
  // The paths are replaced before the rows are added, so row indices and path indices stay
  // aligned.
  snapshotPaths = FolderSnapshot::Instance().ListSnapshots();
  for (const SnapshotRow& row : SnapshotRows(snapshotPaths)) AppendListRow(snapshotList, row);
  UpdateDeleteButton();
}

void SnapshotDialog::UpdateDeleteButton() { deleteButton->Enable(!SelectedPath().empty()); }

std::string SnapshotDialog::SelectedPath() const {
  const long row = snapshotList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  // An index past snapshotPaths gives an empty path, the same as no selection; every caller treats
  // empty as nothing selected.
  return row >= 0 && static_cast<size_t>(row) < snapshotPaths.size() ? snapshotPaths[row] : std::string();
}

void SnapshotDialog::OnTakeSnapshot() {
  // An empty default path lets the chooser open where it likes; only a folder that exists can be
  // picked.
  wxDirDialog folderChooser(this, ToWx(kSnapshotFolderPrompt), wxString(), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  if (folderChooser.ShowModal() != wxID_OK) return;
  const std::string folder = FromWx(folderChooser.GetPath());

  wxTextEntryDialog namePrompt(this, ToWx(kNameSnapshotPrompt), ToWx(kNameSnapshotCaption),
                               ToWx(ProposedSnapshotName(folder)), wxOK | wxCANCEL | wxCENTRE);
  if (namePrompt.ShowModal() != wxID_OK) return;
  const std::string name = FromWx(namePrompt.GetValue());
  // An empty name ends the action quietly, just like Cancel.
  if (name.empty()) return;

  // Yes passes withHashes as true to Capture; No passes false.
  const bool withHashes = wxMessageBox(ToWx(kDeepSnapshotQuestion), ToWx(kDeepSnapshotCaption),
                                       wxYES_NO | wxICON_QUESTION, this) == wxYES;

  // The range 0 to 100 matches the percent the capture callback reports; wxPD_AUTO_HIDE hides the
  // dialog once the bar reaches 100.
  wxProgressDialog progress(ToWx(kTakingSnapshotTitle), ToWx(kTakingSnapshotStart), 100, this,
                            wxPD_APP_MODAL | wxPD_ELAPSED_TIME | wxPD_AUTO_HIDE);
  Snapshot snapshot;
  try {
    // Capture reports each file with a percent, and these become the bar's value and its message.
    snapshot = FolderSnapshot::Instance().Capture(folder, name, withHashes, [&progress](const std::string& file,
                                                                                        int percent) {
      progress.Update(percent, ToWx(ScanningMessage(file)));
    });
  } catch (const std::exception& error) {
    Logger::Instance().Error("Snapshot of " + folder + " failed: " + error.what());
    // Hidden first so the error box is not covered by the progress dialog.
    progress.Hide();
    wxMessageBox(ToWx(SnapshotCaptureFailedMessage(error.what())), ToWx(kSnapshotFailedCaption),
                 wxOK | wxICON_ERROR, this);
    return;
  }
  // An empty result from SaveSnapshot counts as failure; the list is refreshed in both cases.
  const bool saved = !FolderSnapshot::Instance().SaveSnapshot(snapshot).empty();
  RefreshList();
  progress.Hide();
  if (saved) {
    wxMessageBox(ToWx(SnapshotTakenMessage(name, snapshot.entries.size())), ToWx(kSnapshotTakenCaption),
                 wxOK | wxICON_INFORMATION, this);
  } else {
    wxMessageBox(ToWx(kSnapshotSaveFailed), ToWx(kSnapshotFailedCaption), wxOK | wxICON_ERROR, this);
  }
}

void SnapshotDialog::OnCompareWithLive() {
  const std::string path = SelectedPath();
  if (path.empty()) {
    wxMessageBox(ToWx(kSelectSnapshotFirst), ToWx(kNoSelectionCaption), wxOK | wxICON_WARNING, this);
    return;
  }
  // Only its source is used, as the folder chooser's starting folder.
  const Snapshot snapshot = LoadSnapshotOrEmpty(path);
  wxDirDialog folderChooser(this, ToWx(kLiveFolderPrompt), ToWx(snapshot.source),
                            wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  if (folderChooser.ShowModal() != wxID_OK) return;
  // Both paths are set only after a folder was chosen, so a cancelled chooser leaves them empty
  // and the dialog open.
  selectedSnapshotPath = path;
  liveFolderPath = FromWx(folderChooser.GetPath());
  SetReturnCode(wxID_OK);  // EndDialog keeps the code only for a modal loop
  EndDialog(wxID_OK);
}

void SnapshotDialog::OnDelete() {
  const std::string path = SelectedPath();
  // Nothing happens without a selection; the button is disabled then anyway.
  if (path.empty()) return;
  if (wxMessageBox(ToWx(kDeleteSnapshotQuestion), ToWx(kDeleteSnapshotCaption), wxYES_NO | wxICON_QUESTION, this) !=
      wxYES)
    return;
  std::remove(path.c_str());  // a file that stays keeps its row after the refill
  RefreshList();
}

}  // namespace Tarnwell
