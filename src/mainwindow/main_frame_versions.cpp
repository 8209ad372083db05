// The backup versions of the selected file (6072) and the version store's settings (6073).
// Both dialogs are built here, on the handler's stack; their buttons are lambdas over the
// handler's locals, which run only inside the modal loop.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "core/logger.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/command_context.h"
#include "mainwindow/model/file_versions.h"
#include "mainwindow/model/versioning_settings.h"
#include "platform/gui/text_edge.h"
#include "platform/settings_store.h"
#include "platform/file_dialog_wildcard.h"

namespace Tarnwell {
namespace {

// A modal box with only OK; with no parent given, it has none.
void Notice(const char* text, const char* caption, long icon, wxWindow* parent = nullptr) {
  wxMessageBox(ToWx(text), ToWx(caption), wxOK | icon, parent);
}

// Lets texts built at run time use the same box.
void Notice(const std::string& text, const char* caption, long icon, wxWindow* parent = nullptr) {
  Notice(text.c_str(), caption, icon, parent);
}

// The list's rows and the summary from versions; the first row selected.
void FillVersionList(wxListCtrl* list, wxStaticText* summary, const std::vector<FileVersion>& versions) {
  // The list is rebuilt from scratch each time, so after a restore it shows exactly the versions
  // just fetched again.
  list->DeleteAllItems();
  for (size_t i = 0; i < versions.size(); ++i) {
    // Each version gives five cells; cell 0 creates the row through InsertItem, and cells 1 to 4
    // fill the other columns of that row.
    const std::array<std::string, 5> cells = VersionRowCells(versions[i], i);
    const long row = list->InsertItem(static_cast<long>(i), ToWx(cells[0]));
    for (size_t column = 1; column < cells.size(); ++column)
      list->SetItem(row, static_cast<int>(column), ToWx(cells[column]));
  }
  // Row 0 is selected and focused, so the buttons act on the first version without a click; an
  // empty list selects nothing.
  if (!versions.empty())
    list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  summary->SetLabel(ToWx(VersionsSummaryText(versions)));
}

// versions is taken by value: the dialog keeps this copy and the button handlers replace it, for
// example after a restore.
void ShowVersionsDialog(wxWindow* parent, FileVersionStore& store, const std::string& path,
                        std::vector<FileVersion> versions) {
  // Built on the stack, so the dialog and its controls are destroyed when this function returns
  // after the modal run.
  wxDialog dialog(parent, wxID_ANY, ToWx(BackupVersionsTitle(path)), wxDefaultPosition, wxSize(680, 420),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* fileLabel = new wxStaticText(&dialog, wxID_ANY, ToWx(VersionedFileLabel(path)));
  fileLabel->SetFont(fileLabel->GetFont().Bold());
  sizer->Add(fileLabel, 0, wxEXPAND | wxALL, 8);

  auto* list = new wxListCtrl(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
  // "Operation" shows the whole reason ("restore_overwrite"), which needs more than 100 pixels.
  const std::array<int, 5> widths = {35, 160, 130, 100, 240};
  for (size_t column = 0; column < widths.size(); ++column) {
    // Columns 0 and 3 are right-aligned, the rest left-aligned.
    const bool right = column == 0 || column == 3;
    list->AppendColumn(ToWx(kVersionColumnTitles[column]), right ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT,
                       widths[column]);
  }
  // The list has proportion 1, so it takes the extra height when the dialog is resized.
  sizer->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  auto* summary = new wxStaticText(&dialog, wxID_ANY, wxString());
  sizer->Add(summary, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  sizer->Add(new wxStaticLine(&dialog), 0, wxEXPAND | wxALL, 5);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* restore = new wxButton(&dialog, wxID_ANY, wxS("Restore Selected"));
  auto* restoreAs = new wxButton(&dialog, wxID_ANY, wxS("Restore As..."));
  auto* remove = new wxButton(&dialog, wxID_ANY, wxS("Delete Selected"));
  for (wxButton* button : {restore, restoreAs, remove}) buttons->Add(button, 0, wxRIGHT, 5);
  buttons->AddStretchSpacer();
  // wxID_CANCEL makes Close end the modal run, and Escape does the same.
  buttons->Add(new wxButton(&dialog, wxID_CANCEL, wxS("Close")));
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 8);
  dialog.SetSizer(sizer);
  FillVersionList(list, summary, versions);

  // Returns -1 when no row is selected or the row lies outside versions. Each button checks for a
  // negative row before indexing, so a stale list can never index past the vector.
  auto selectedRow = [&]() -> long {
    const long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return row >= 0 && static_cast<size_t>(row) < versions.size() ? row : -1;
  };
  restore->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
    const long row = selectedRow();
    // Notice returns void, so return Notice(...) shows the box and leaves the handler in one step.
    if (row < 0) return Notice(kSelectVersionFirstText, kRestoreTitle, wxICON_INFORMATION);
    // Copied before versions is replaced, so the message below still describes the version that
    // was restored.
    const FileVersion version = versions[row];
    if (!RestoreOverCurrent(store, version)) return Notice(kRestoreFailedText, kVersionErrorTitle, wxICON_ERROR);
    versions = store.ListVersions(path);  // with the version saved of the file just replaced
    FillVersionList(list, summary, versions);
    Notice(RestoredToOriginalText(version), kRestoredTitle, wxICON_INFORMATION);
  });
  // Restore As writes the version to a path the user chooses and leaves the stored versions
  // unchanged, so the list is not refilled.
  restoreAs->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
    const long row = selectedRow();
    if (row < 0) return Notice(kSelectVersionFirstText, kRestoreAsTitle, wxICON_INFORMATION);
    // The file's own name is proposed, and choosing an existing file asks before overwriting it.
    wxFileDialog chooser(&dialog, ToWx(kRestoreAsPrompt), wxString(),
                         ToWx(std::filesystem::path(path).filename().string()), ToWx(GtkFileDialogWildcard("All files (*.*)|*.*")),
                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (chooser.ShowModal() != wxID_OK) return;
    const std::string target = FromWx(chooser.GetPath());
    if (!store.RestoreVersion(versions[row], target))
      return Notice(kRestoreAsFailedText, kVersionErrorTitle, wxICON_ERROR);
    Notice(RestoredToText(target), kRestoredTitle, wxICON_INFORMATION);
  });
  // After confirming and deleting, the row is removed and the dialog closes with wxID_OK; the list
  // is not refilled. When the dialog is not modal, it is hidden with the same return code.
  remove->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
    const long row = selectedRow();
    if (row < 0) return Notice(kSelectVersionFirstText, kDeleteTitle, wxICON_INFORMATION);
    if (wxMessageBox(ToWx(kConfirmDeleteVersionText), ToWx(kConfirmDeleteTitle), wxYES_NO | wxICON_QUESTION, &dialog) !=
        wxYES)
      return;
    // A failed delete keeps the row and the dialog open.
    if (!store.DeleteVersion(versions[row])) return Notice(kDeleteFailedText, kVersionErrorTitle, wxICON_ERROR);
    list->DeleteItem(row);
    if (dialog.IsModal()) {
      dialog.EndModal(wxID_OK);
    } else {
      dialog.SetReturnCode(wxID_OK);
      dialog.Hide();
    }
  });
  // Blocks until Close, Escape or a delete ends the modal run.
  dialog.ShowModal();
}

// One row of the retention box: a label, a spin control over 0..limit and its note.
wxSpinCtrl* AddRetentionRow(wxWindow* parent, wxSizer* box, const char* label, int value, int limit, const char* note) {
  // The label, the spin control and its note sit in one horizontal row, centred vertically.
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(parent, wxID_ANY, ToWx(label)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  // GTK's spin control draws its - and + buttons inside it: 70 pixels would hide the +.
  auto* spin =
      new wxSpinCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, limit, value);
  row->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
  row->Add(new wxStaticText(parent, wxID_ANY, ToWx(note)), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
  box->Add(row, 0, wxALL, 5);
  // The spin control is returned so the caller can read its value after OK.
  return spin;
}

}  // namespace

void MainFrame::OnViewFileVersions(wxCommandEvent&) {
  // No selected row shows a notice and ends the command.
  const CommandContext context = MakeCommandContext();  // a run completing meanwhile replaces the rows
  if (!context.selected) return Notice(kNoFileSelectedText, kNoFileSelectedTitle, wxICON_INFORMATION);
  // An empty path means the selected row has no file to look up versions for, so a warning is
  // shown.
  const std::string path = VersionedFileOf(*context.selected);
  if (path.empty()) return Notice(kVersionedFileMissingText, kVersionedFileMissingTitle, wxICON_WARNING);
  std::vector<FileVersion> versions = versionStore.ListVersions(path);
  // A file without versions shows a notice instead of an empty dialog.
  if (versions.empty()) return Notice(kNoVersionsText, kNoVersionsTitle, wxICON_INFORMATION);
  // The list is moved into the dialog, which owns it from here on.
  ShowVersionsDialog(this, versionStore, path, std::move(versions));
}

void MainFrame::OnVersioningSettings(wxCommandEvent&) {
  wxDialog dialog(this, wxID_ANY, ToWx(kVersioningSettingsTitle), wxDefaultPosition, wxSize(500, 380));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* enabled = new wxCheckBox(&dialog, wxID_ANY, wxS("Enable automatic backups"));
  // Every control starts from the store's current values, and the store changes only after OK.
  enabled->SetValue(versionStore.enabled);
  sizer->Add(enabled, 0, wxALL, 10);

  auto* folderBox = new wxStaticBoxSizer(wxHORIZONTAL, &dialog, wxS("Versions Folder"));
  // Controls in a static box sizer are parented to its static box.
  auto* folder = new wxTextCtrl(folderBox->GetStaticBox(), wxID_ANY, ToWx(versionStore.versionsDir), wxDefaultPosition,
                                wxSize(280, -1));
  folderBox->Add(folder, 1, wxEXPAND | wxALL, 5);
  auto* browse = new wxButton(folderBox->GetStaticBox(), wxID_ANY, wxS("Browse..."));
  folderBox->Add(browse, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  sizer->Add(folderBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

  auto* retentionBox = new wxStaticBoxSizer(wxVERTICAL, &dialog, wxS("Retention Policy"));
  wxWindow* retentionParent = retentionBox->GetStaticBox();
  // Both spin controls range from 0 to their limit, and 0 turns that rule off, as the notes say.
  wxSpinCtrl* maxVersions =
      AddRetentionRow(retentionParent, retentionBox, "Max versions per file:", versionStore.maxVersions,
                      kMaxVersionsLimit, "  (0 = unlimited)");
  wxSpinCtrl* retentionDays =
      AddRetentionRow(retentionParent, retentionBox, "Delete versions older than (days):", versionStore.retentionDays,
                      kRetentionDaysLimit, "  (0 = no limit)");
  sizer->Add(retentionBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

  auto* statisticsBox = new wxStaticBoxSizer(wxVERTICAL, &dialog, wxS("Statistics"));
  auto* statistics = new wxStaticText(statisticsBox->GetStaticBox(), wxID_ANY,
                                      ToWx(VersionStatisticsText(versionStore.GetStatistics())));
  statisticsBox->Add(statistics, 0, wxALL, 5);
  auto* cleanUp = new wxButton(statisticsBox->GetStaticBox(), wxID_ANY, wxS("Clean Up Old Versions Now"));
  statisticsBox->Add(cleanUp, 0, wxALL, 5);
  sizer->Add(statisticsBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

  sizer->Add(new wxStaticLine(&dialog), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
  sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  // SetSizerAndFit resizes the dialog to its sizer's minimum, so the content decides the final
  // size rather than the size given above.
  dialog.SetSizerAndFit(sizer);

  // Browse starts at the folder typed in the field and accepts only existing folders; the path
  // goes into the field, not into the store.
  browse->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
    wxDirDialog chooser(&dialog, ToWx(kChooseVersionsFolderPrompt), folder->GetValue(),
                        wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (chooser.ShowModal() == wxID_OK) folder->SetValue(chooser.GetPath());
  });
  cleanUp->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
    const int32_t removed = versionStore.CleanupExpiredVersions();  // with the settings stored now
    // The statistics label is rebuilt after the clean-up so it shows what is left.
    statistics->SetLabel(ToWx(VersionStatisticsText(versionStore.GetStatistics())));
    Notice(CleanedUpText(removed), kCleanUpTitle, wxICON_INFORMATION, &dialog);
  });
  // Cancel leaves both the store and the saved settings unchanged.
  if (dialog.ShowModal() != wxID_OK) return;
  const VersioningSettings choice{enabled->GetValue(), FromWx(folder->GetValue()), maxVersions->GetValue(),
                                  retentionDays->GetValue()};
  // The live store takes the settings first; a failed save is only logged.
  ApplyVersioningSettings(choice, versionStore);
  if (!SaveVersioningSettings(SettingsStore::Instance(), choice))
    Logger::Instance().Error(
        "MainFrame: the versioning settings could not be stored; they hold until the program ends");
}

}  // namespace Tarnwell
