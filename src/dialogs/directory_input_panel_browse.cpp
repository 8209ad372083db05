/*
 * Carries out a source row's Browse/Configure button. BrowseRow reads the row's kind from its type
 * choice and hands off, through BrowseActionOf, to a folder or archive chooser or to a settings
 * dialog. Each handler starts from what the row shows now (CurrentModel or the path box). Only on
 * OK does it write back, through SetRowPath for the shown path and into row.model for the settings
 * that GetSources later reads. A chosen Git folder also gets its branches listed by
 * RefreshBranches, which reports success through reportStatus when set and otherwise with a box
 * that has no parent.
 */
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <optional>

#include "dialogs/directory_input_panel.h"
#include "dialogs/ftp_auth_dialog.h"
#include "dialogs/model/ftp_url_source.h"
#include "dialogs/model/source_browsing.h"
#include "dialogs/show_box.h"
#include "platform/file_dialog_wildcard.h"
#include "platform/gui/text_edge.h"
#include "platform/gui/work_area.h"

namespace Tarnwell {
namespace {

// The folder picked in an existing-folder chooser that opens at the row's folder; nothing on
// Cancel.
std::optional<std::string> ChooseFolder(wxWindow* parent, const char* title, const std::string& rowPath) {
  // The chooser opens at the folder ChooserStartFolder derives from the row's current path, and
  // wxDD_DIR_MUST_EXIST stops it from returning a folder that does not exist.
  wxDirDialog dialog(parent, ToWx(title), ToWx(ChooserStartFolder(rowPath)), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  FitToWorkArea(&dialog);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return FromWx(dialog.GetPath());
}

}  // namespace

void DirectoryInputPanel::BrowseRow(size_t position) {
  // An out-of-range position does nothing.
  if (position >= rows.size()) return;
  SourceRow& row = rows[position];
  // The kind comes from the type choice's current selection, mapped by KindAtChoiceIndex because
  // the items follow SourceKind order, not from anything stored in the row.
  const SourceKind kind = KindAtChoiceIndex(row.typeChoice->GetSelection());
  switch (BrowseActionOf(kind)) {
    case BrowseAction::LocalFolder:
      BrowseLocalFolder(row);
      break;
    case BrowseAction::GitFolder:
      BrowseGitFolder(position);
      break;
    case BrowseAction::FtpDialog:
      ConfigureFtp(row);
      break;
    case BrowseAction::ArchiveFile:
      BrowseArchive(row);
      break;
    case BrowseAction::CredentialsDialog:
      ConfigureCredentials(row, kind);
      break;
    case BrowseAction::FolderTokenDialog:
      ConfigureFolderToken(row, kind);
      break;
    // Kinds without a chooser or dialog do nothing here.
    case BrowseAction::None:
      break;
  }
}

void DirectoryInputPanel::BrowseLocalFolder(SourceRow& row) {
  if (std::optional<std::string> folder = ChooseFolder(this, kLocalFolderChooserTitle, CurrentModel(row).pathText))
    SetRowPath(row, *folder);
}

void DirectoryInputPanel::BrowseGitFolder(size_t position) {
  // Takes a position rather than a row because RefreshBranches needs it. The position is not
  // checked here, since BrowseRow has already checked it.
  std::optional<std::string> chosen = ChooseFolder(this, kGitFolderChooserTitle, CurrentModel(rows[position]).pathText);
  if (!chosen) return;
  // CheckGitFolderChoice decides whether the folder is accepted. A refusal carries the whole
  // warning box, and on acceptance the path written is choice.folder.
  GitFolderChoice choice = CheckGitFolderChoice(*chosen);
  if (choice.refusal) {
    ShowBox(*choice.refusal, nullptr);  // the choosers' and the branch listing's boxes have no parent
    return;
  }
  // The path must be in the box before RefreshBranches, which reads it back through CurrentModel.
  // In the other order the previous folder's branches would be listed.
  SetRowPath(rows[position], choice.folder);
  RefreshBranches(position);
}

void DirectoryInputPanel::BrowseArchive(SourceRow& row) {
  wxFileDialog dialog(this, ToWx(kArchiveChooserTitle), ToWx(ChooserStartFolder(CurrentModel(row).pathText)), wxString(),
                      ToWx(GtkFileDialogWildcard(kArchiveChooserWildcard)), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  FitToWorkArea(&dialog);
  if (dialog.ShowModal() == wxID_OK) SetRowPath(row, FromWx(dialog.GetPath()));
}

void DirectoryInputPanel::ConfigureFtp(SourceRow& row) {
  // The dialog is seeded by FtpDialogSourceOf from the row's current values.
  FtpAuthDialog dialog(this, FtpDialogSourceOf(CurrentModel(row)));
  if (dialog.ShowModal() != wxID_OK) return;
  SourceLocation source = dialog.GetLocation();
  KeepEarlierFtpPassword(source, row.model.ftpSource);
  // The box shows ShownFtpText, the address without user info, while the full description is moved
  // into the row only after it has been used here.
  SetRowPath(row, ShownFtpText(source));
  row.model.ftpSource = std::move(source);
}

void DirectoryInputPanel::AddLabelledField(wxDialog& dialog, wxBoxSizer* sizer, const wxString& label,
                                           wxTextCtrl*& field, const wxString& hint, long style, int labelWidth,
                                           int borderSides, int border) {
  auto* line = new wxBoxSizer(wxHORIZONTAL);
  line->Add(new wxStaticText(&dialog, wxID_ANY, label, wxDefaultPosition, wxSize(labelWidth, -1)), 0,
            wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  // Created into the caller's reference so the caller can read the field after ShowModal; the
  // dialog owns it as a child.
  field = new wxTextCtrl(&dialog, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, style);
  field->SetHint(hint);
  line->Add(field, 1, wxEXPAND);
  sizer->Add(line, 0, wxEXPAND | borderSides, border);
}

void DirectoryInputPanel::ConfigureCredentials(SourceRow& row, SourceKind kind) {
  const CredentialsDialogTexts texts = CredentialsDialogOf(kind);
  wxDialog dialog(this, wxID_ANY, ToWx(texts.title), wxDefaultPosition, wxSize(460, 240));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  wxTextCtrl* urlField = nullptr;
  wxTextCtrl* userField = nullptr;
  wxTextCtrl* passwordField = nullptr;
  AddLabelledField(dialog, sizer, wxS("URL:"), urlField, ToWx(texts.urlHint), 0);
  AddLabelledField(dialog, sizer, wxS("Username:"), userField, ToWx(kOptionalFieldHint), 0);
  AddLabelledField(dialog, sizer, wxS("Password:"), passwordField, ToWx(kOptionalFieldHint), wxTE_PASSWORD);
  sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  dialog.SetSizer(sizer);
  // Captured before the dialog runs so that an untouched URL can be recognised afterwards.
  const wxString shownPath = row.pathBox->GetValue();
  // ChangeValue fills the fields without sending text events.
  urlField->ChangeValue(shownPath);
  userField->ChangeValue(ToWx(row.model.userName));
  passwordField->ChangeValue(ToWx(row.model.password));
  if (dialog.ShowModal() != wxID_OK) return;
  // An untouched address keeps the bytes the row was given.
  if (urlField->GetValue() != shownPath) SetRowPath(row, FromWx(urlField->GetValue()));
  // After OK the user name and password are always replaced, so emptied fields clear the stored
  // settings. Cancel leaves both, and the path, as they were.
  row.model.userName = FromWx(userField->GetValue());
  row.model.password = FromWx(passwordField->GetValue());
}

void DirectoryInputPanel::ConfigureFolderToken(SourceRow& row, SourceKind kind) {
  const FolderTokenDialogTexts texts = FolderTokenDialogOf(kind);
  wxDialog dialog(this, wxID_ANY, ToWx(texts.title), wxDefaultPosition, wxSize(500, 260));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(&dialog, wxID_ANY, ToWx(texts.tokenPageLine)), 0, wxEXPAND | wxALL, 8);
  wxTextCtrl* folderField = nullptr;
  wxTextCtrl* tokenField = nullptr;
  constexpr int kLabelWidth = 90;
  constexpr int kLineSides = wxLEFT | wxRIGHT | wxBOTTOM;
  AddLabelledField(dialog, sizer, wxS("Folder path:"), folderField, ToWx(kCloudFolderHint), 0, kLabelWidth,
                   kLineSides, 8);
  AddLabelledField(dialog, sizer, wxS("Access token:"), tokenField, ToWx(kAccessTokenHint), wxTE_PASSWORD,
                   kLabelWidth, kLineSides, 8);
  sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  dialog.SetSizer(sizer);
  const wxString shownPath = row.pathBox->GetValue();
  folderField->ChangeValue(shownPath);
  tokenField->ChangeValue(ToWx(row.model.accessToken));
  if (dialog.ShowModal() != wxID_OK) return;
  const wxString folder = folderField->GetValue();
  // An empty folder field goes through CloudFolderOrRoot even when the box was already empty. An
  // unchanged non-empty folder keeps the row's own bytes.
  if (folder.empty() || folder != shownPath) SetRowPath(row, CloudFolderOrRoot(FromWx(folder)));
  row.model.accessToken = FromWx(tokenField->GetValue());
}

void DirectoryInputPanel::RefreshBranches(size_t position) {
  if (position >= rows.size()) return;
  SourceRow& row = rows[position];
  // A single snapshot of the row supplies both the repository path and the selected branch.
  const SourceRowModel current = CurrentModel(row);
  // The current branch, or an empty string when there is none, goes along with the path.
  const BranchRefresh refresh = RefreshBranchList(current.pathText, current.branch.value_or(""));
  if (refresh.choice) {
    FillBranchChoice(row, *refresh.choice);
    // Re-laid out because the new entries can change the choice's size.
    row.branchPanel->Layout();
    // With reportStatus set, a successful listing reports there and shows no box.
    if (reportStatus) return reportStatus(refresh.box.message);
  }
  ShowBox(refresh.box, nullptr);
}

}  // namespace Tarnwell
