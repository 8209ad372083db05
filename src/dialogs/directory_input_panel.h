#pragma once
#include <wx/panel.h>
#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/admin_policy.h"
#include "dialogs/model/recent_paths.h"
#include "dialogs/model/source_row_model.h"
#include "records/source_location.h"

class wxBoxSizer;
class wxButton;
class wxChoice;
class wxComboBox;
class wxCommandEvent;
class wxDialog;
class wxStaticText;
class wxTextCtrl;

namespace Tarnwell {

// One row of the source input panel. The controls belong to the window tree; the row only
// refers to them.
struct SourceRow {
  size_t index = 0;                     // position in the panel, shown plus one in rowLabel
  wxPanel* rowPanel = nullptr;          // the row's first line, a child of the panel
  wxComboBox* pathBox = nullptr;        // path, URL or folder; its list holds the recent paths
  wxButton* browseButton = nullptr;     // "Browse..." or "Configure..."
  wxButton* removeButton = nullptr;     // "Remove"
  wxChoice* typeChoice = nullptr;       // the kind, items in SourceKind order
  wxStaticText* rowLabel = nullptr;     // "Source n:"
  wxChoice* branchChoice = nullptr;     // Git branch names
  wxPanel* branchPanel = nullptr;       // the Git branch line, a child of the panel (not of rowPanel)
  wxStaticText* branchLabel = nullptr;  // "Branch:"
  // What the row holds besides its controls: the private settings (accessToken, userName,
  // password), the kept FTP description and the restored Git reference, and as pathText the
  // bytes last put into pathBox. Kind, path text and branch are read from the controls when
  // the sources are built or checked.
  SourceRowModel model;
};

// The main window's editor of the comparison sources: one row per source, never fewer than
// two once filled. Each row has a label, a choice of twelve kinds, an editable path box with
// the recent local paths, a Browse/Configure button, a Remove button and, for Git rows, a
// second line with a branch choice and "Refresh Branches". Window ids: the type choice of the
// row created at position i is 20000 + i, its Browse button 10000 + i, its Remove button
// 15000 + i; ids are not renumbered, handlers find their row by the control that sent the
// event. Everything runs on the user-interface thread.
//
// Calling order: SetSources (an empty list gives two empty Local rows); the user edits; before
// a comparison ValidateSources, and only when it passes GetSources. SetGitHubToken may come at
// any time and affects the next GetSources.
class DirectoryInputPanel : public wxPanel {
 public:
  // An empty panel (no rows until SetSources) that asks adminPolicy whether a kind is
  // switched off and offers and records recentPaths.
  explicit DirectoryInputPanel(wxWindow* parent, const AdminPolicy& adminPolicy = AdminPolicy::Instance(),
                               RecentPaths& recentPaths = RecentPaths::Instance());

  // Replaces every row with one row per source, in order, then adds empty Local rows until
  // there are two. A row shows its source as RowFromSource says (a Git source its repository
  // path and reference, an FTP source its address without user info).
  void SetSources(const std::vector<SourceLocation>& sources);

  // One description per row, in row order, as BuildSource makes it (not validated); records
  // the Local rows' paths as recent paths and reads the clipboard for Clipboard rows. A
  // password typed into a WebDAV or SVN URL then leaves the path box for the row's settings.
  std::vector<SourceLocation> GetSources();

  // Each row's path text as it shows (an FTP row its address without user info), without a
  // password of a URL, in row order; reads nothing else and records nothing.
  std::vector<std::string> ShownPathTexts() const;

  // True when every row passes ValidateRow; otherwise false with the first failing row's
  // message in error (untouched on success). Shows nothing itself.
  bool ValidateSources(wxString& error) const;

  // The token GetSources gives every accepted GitHub source; empty: none. Kept in memory only.
  void SetGitHubToken(const std::string& token);

  // Adds an empty Local row below the others ("+ Add Source").
  void AddSource() { AddSourceRow(SourceLocation()); }

  // Where a successful branch refresh reports its count ("Found 3 branches") instead of a box:
  // the owning window's status line. Failures are still shown as boxes.
  std::function<void(const std::string&)> reportStatus;

 private:
  void AddSourceRow(const SourceLocation& source);
  // Refuses (with the "Cannot Remove" box) to go below two rows; an invalid position is ignored.
  void RemoveSourceRow(size_t position);
  void RenumberRows();
  void OnRemoveClicked(wxCommandEvent& event);
  void OnTypeChanged(wxCommandEvent& event);
  void OnBrowseClicked(wxCommandEvent& event);

  // The kind's chooser or settings dialog for the row at position, and the listing of a Git
  // row's local branches into its branch choice with a box saying how it went
  // (directory_input_panel_browse.cpp). A chooser or dialog closed with Cancel changes nothing.
  void BrowseRow(size_t position);
  void RefreshBranches(size_t position);
  // The Git folder chooser: a repository goes into the path box and its branches are listed;
  // anything else is refused with a warning.
  void BrowseGitFolder(size_t position);
  void BrowseLocalFolder(SourceRow& row);
  void BrowseArchive(SourceRow& row);
  // The FTP connection dialog, from FTP defaults: its whole description is kept in the row and
  // its address without user info shown.
  void ConfigureFtp(SourceRow& row);
  // WebDAV, SVN: the URL with user name and password.
  void ConfigureCredentials(SourceRow& row, SourceKind kind);
  // Dropbox, OneDrive: the folder with the access token.
  void ConfigureFolderToken(SourceRow& row, SourceKind kind);
  // One line of a settings dialog: label (labelWidth wide, vertically centred, 6 pixels on its
  // right) and a text field taking the rest of the width, created into field with hint and
  // style; the line goes into sizer expanding with border pixels on the sides of borderSides.
  static void AddLabelledField(wxDialog& dialog, wxBoxSizer* sizer, const wxString& label, wxTextCtrl*& field,
                               const wxString& hint, long style, int labelWidth = 80, int borderSides = wxALL,
                               int border = 6);
  // Replaces the branch choice's entries and selection.
  static void FillBranchChoice(SourceRow& row, const BranchChoiceItems& branches);

  // The row whose first line or branch line holds control.
  std::optional<size_t> RowOfControl(const wxObject* control) const;
  // Puts path into the row's box and keeps its bytes.
  static void SetRowPath(SourceRow& row, const std::string& path);
  // The row's values with kind, path bytes and branch read from its controls.
  SourceRowModel CurrentModel(const SourceRow& row) const;
  std::vector<SourceRowModel> CurrentModels() const;
  // The set-up of the per-kind table: button, branch line, an emptied path box and its hint.
  void ApplyKindSetup(SourceRow& row, SourceKind kind);
  // Lays the panel out at least 600 pixels wide, then the nearest ancestor named "mainPanel",
  // or the parent when there is none.
  void LayOutRows();

  std::vector<SourceRow> rows;
  wxBoxSizer* rowsSizer = nullptr;  // the panel's sizer: each row's line and branch line
  std::string gitHubToken;
  const AdminPolicy& adminPolicy;
  RecentPaths& recentPaths;
};

}  // namespace Tarnwell
