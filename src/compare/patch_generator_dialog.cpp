/*
 * Shows a list of files with check boxes beside a preview of the selected file's patch text, and
 * exports or applies the checked files. The model owns the rows and any patch file loaded, and the
 * list shows its labels in row order. CheckedRows turns the check boxes into a vector indexed the
 * same way, which export and apply hand back to the model. Loading a patch file refills the list
 * from the model and enables Apply, which starts disabled. The status line counts the checked rows
 * and is refreshed after every change to the checks.
 */
#include "compare/patch_generator_dialog.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "analysis/patch_applier.h"
#include "analysis/whole_file.h"
#include "compare/model/patch_preview_lines.h"
#include "compare/styled_pane.h"
#include "platform/gui/text_edge.h"
#include "platform/file_dialog_wildcard.h"

namespace Tarnwell {

wxBEGIN_EVENT_TABLE(PatchGeneratorDialog, wxDialog)
  EVT_CHECKLISTBOX(wxID_ANY, PatchGeneratorDialog::OnFileChecked)
wxEND_EVENT_TABLE()

PatchGeneratorDialog::PatchGeneratorDialog(wxWindow* parent, std::vector<ComparisonResult> rows,
                                           const std::vector<SourceLocation>& sources)
    : wxDialog(parent, wxID_ANY, ToWx(kGeneratorTitle), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      model(rows, sources.size()) {
  SetSize(FromDIP(wxSize(920, 620)));
  // The controls must exist before PopulateFileList, which checks the rows and writes the status
  // text.
  CreateControls();
  PopulateFileList();
}

PatchGeneratorDialog::~PatchGeneratorDialog() = default;

void PatchGeneratorDialog::CreateControls() {
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  auto* headerRow = new wxBoxSizer(wxHORIZONTAL);
  headerText = new wxStaticText(this, wxID_ANY, ToWx(kGeneratorHeader));
  headerRow->Add(headerText, 1, wxALIGN_CENTER_VERTICAL);
  auto* openButton = new wxButton(this, wxID_ANY, wxS("Open Patch File..."), wxDefaultPosition, wxDefaultSize,
                                  wxBU_EXACTFIT);
  headerRow->Add(openButton, 0, wxLEFT, FromDIP(8));
  sizer->Add(headerRow, 0, wxEXPAND | wxALL, FromDIP(8));

  // Live update redraws both panes while the sash moves, and neither pane can be dragged below 150
  // DIP.
  auto* splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE);
  splitter->SetMinimumPaneSize(FromDIP(150));
  auto* listPanel = new wxPanel(splitter);
  auto* listSizer = new wxBoxSizer(wxVERTICAL);
  fileList = new wxCheckListBox(listPanel, wxID_ANY);
  listSizer->Add(fileList, 1, wxEXPAND | wxALL, FromDIP(4));
  auto* checkRow = new wxBoxSizer(wxHORIZONTAL);
  auto* allButton = new wxButton(listPanel, wxID_ANY, wxS("All"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  auto* noneButton = new wxButton(listPanel, wxID_ANY, wxS("None"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  checkRow->Add(allButton, 0, wxRIGHT, FromDIP(4));
  checkRow->Add(noneButton, 0);
  listSizer->Add(checkRow, 0, wxLEFT | wxBOTTOM, FromDIP(4));
  listPanel->SetSizer(listSizer);

  auto* previewPanel = new wxPanel(splitter);
  auto* previewSizer = new wxBoxSizer(wxVERTICAL);
  previewText = new wxTextCtrl(previewPanel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_DONTWRAP | wxHSCROLL);
  previewText->SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE)));
  previewSizer->Add(previewText, 1, wxEXPAND | wxALL, FromDIP(4));
  previewPanel->SetSizer(previewSizer);
  splitter->SplitVertically(listPanel, previewPanel, FromDIP(280));
  sizer->Add(splitter, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));

  statusText = new wxStaticText(this, wxID_ANY, ToWx(kNoFilesLoaded));
  sizer->Add(statusText, 0, wxLEFT | wxTOP, FromDIP(10));

  auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
  exportButton = new wxButton(this, wxID_ANY, wxS("Export Patch..."));
  applyButton = new wxButton(this, wxID_ANY, wxS("Apply Patch..."));
  // Apply stays disabled until LoadPatchFile succeeds.
  applyButton->Disable();
  buttonRow->Add(exportButton, 0, wxRIGHT, FromDIP(6));
  buttonRow->Add(applyButton, 0, wxRIGHT, FromDIP(6));
  // With wxID_CANCEL the dialog's default handling closes it, so no handler is bound here.
  buttonRow->Add(new wxButton(this, wxID_CANCEL, wxS("Close")), 0);
  sizer->Add(buttonRow, 0, wxALIGN_RIGHT | wxALL, FromDIP(8));
  SetSizer(sizer);

  openButton->Bind(wxEVT_BUTTON, &PatchGeneratorDialog::OnOpenPatchFile, this);
  allButton->Bind(wxEVT_BUTTON, &PatchGeneratorDialog::OnSelectAll, this);
  noneButton->Bind(wxEVT_BUTTON, &PatchGeneratorDialog::OnSelectNone, this);
  exportButton->Bind(wxEVT_BUTTON, &PatchGeneratorDialog::OnExportPatch, this);
  applyButton->Bind(wxEVT_BUTTON, &PatchGeneratorDialog::OnApplyPatch, this);
  // Check box clicks arrive through the event table; selection changes arrive through this
  // binding.
  fileList->Bind(wxEVT_LISTBOX, &PatchGeneratorDialog::OnFileSelected, this);
}

void PatchGeneratorDialog::PopulateFileList() {
  fileList->Clear();
  wxArrayString labels;
  for (const std::string& label : model.RowLabels()) labels.Add(ToWx(label));
  // Append is skipped when the model has no rows, leaving the list empty.
  if (!labels.empty()) fileList->Append(labels);
  CheckAll(true);
  // Selecting a row in code sends no event, so the preview is not updated here; LoadPatchFile
  // shows it itself.
  if (fileList->GetCount() > 0) fileList->SetSelection(0);
}

void PatchGeneratorDialog::CheckAll(bool check) {
  // Check() in code sends no check event either, so the status is updated directly.
  for (unsigned row = 0; row < fileList->GetCount(); ++row) fileList->Check(row, check);
  UpdateSelectionStatus();
}

std::vector<bool> PatchGeneratorDialog::CheckedRows() const {
  // Index i matches the model's row i, because the list was filled from RowLabels in order.
  std::vector<bool> checked(fileList->GetCount(), false);
  for (unsigned row = 0; row < fileList->GetCount(); ++row) checked[row] = fileList->IsChecked(row);
  return checked;
}

void PatchGeneratorDialog::UpdateSelectionStatus() {
  size_t checked = 0;
  for (bool on : CheckedRows()) checked += on ? 1 : 0;
  statusText->SetLabel(ToWx(SelectionStatusText(checked, fileList->GetCount())));
}

void PatchGeneratorDialog::ShowPreview(int row) {
  const std::optional<std::string> text = model.PreviewText(row);
  // When the model has no text for row, the preview keeps what it already shows.
  if (text) SetPreviewText(*text);
}

void PatchGeneratorDialog::SetPreviewText(const std::string& text) { ShowStyledLines(previewText, PatchPreviewLines(text)); }

void PatchGeneratorDialog::LoadPatchFile(const std::string& path) {
  // On failure only the error box appears, and the title, list and Apply button keep their state.
  if (!model.LoadPatchFile(path)) {
    wxMessageBox(ToWx(CannotOpenPatchMessage(path)), ToWx(kOpenPatchCaption), wxOK | wxICON_ERROR);
    return;
  }
  SetTitle(ToWx(ViewingPatchTitle(path)));
  headerText->SetLabel(ToWx(kGeneratorViewingHeader));
  applyButton->Enable();
  PopulateFileList();
  // The preview follows the new list's selection rather than keep a diff of the old one.
  ShowPreview(fileList->GetSelection());
}

void PatchGeneratorDialog::OnOpenPatchFile(wxCommandEvent&) {
  wxFileDialog picker(this, ToWx(kOpenPatchTitle), wxString(), wxString(), ToWx(GtkFileDialogWildcard(kOpenPatchWildcard)),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  // Cancelling the picker leaves everything as it was.
  if (picker.ShowModal() != wxID_OK) return;
  LoadPatchFile(FromWx(picker.GetPath()));
}

void PatchGeneratorDialog::OnSelectAll(wxCommandEvent&) { CheckAll(true); }

void PatchGeneratorDialog::OnSelectNone(wxCommandEvent&) { CheckAll(false); }

void PatchGeneratorDialog::OnExportPatch(wxCommandEvent&) {
  const std::vector<FilePatch> collected = model.CheckedPatches(CheckedRows());
  // No path is asked for when the checked rows yield no file patch.
  if (collected.empty()) {
    wxMessageBox(ToWx(kNoFilesAreSelected), ToWx(kExportCaption), wxOK | wxICON_INFORMATION);
    return;
  }
  wxFileDialog picker(this, ToWx(kSavePatchTitle), wxString(), ToWx(kSavePatchDefaultName), ToWx(GtkFileDialogWildcard(kSavePatchWildcard)),
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (picker.ShowModal() != wxID_OK) return;
  const std::string text = JoinFilePatches(collected);
  // The saved message reports the number of file patches and the byte length of the joined text.
  if (WriteWholeFile(text, FromWx(picker.GetPath())))
    wxMessageBox(ToWx(PatchSavedMessage(collected.size(), text.size())), ToWx(kExportCaption),
                 wxOK | wxICON_INFORMATION);
  else
    wxMessageBox(ToWx(kExportFailed), ToWx(kExportCaption), wxOK | wxICON_ERROR);
}

void PatchGeneratorDialog::OnApplyPatch(wxCommandEvent&) {
  // The mode and entries are checked again here even though the Apply button starts disabled.
  if (model.mode() != 1 || model.Entries().empty()) {
    wxMessageBox(ToWx(kLoadPatchFirst), ToWx(kApplyCaption), wxOK | wxICON_INFORMATION);
    return;
  }
  size_t selected = 0;
  // EntrySelection maps the checked rows onto the patch entries and writes how many are chosen
  // into selected.
  const std::vector<bool> selection = model.EntrySelection(CheckedRows(), selected);
  if (selected == 0) {
    wxMessageBox(ToWx(kNoFilesSelected), ToWx(kApplyCaption), wxOK | wxICON_INFORMATION);
    return;
  }
  wxDirDialog picker(this, ToWx(kApplyFolderPrompt), wxString(), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  if (picker.ShowModal() != wxID_OK) return;
  const std::string folder = FromWx(picker.GetPath());
  std::vector<std::string> messages;
  // ApplyPatch fills messages; on a false result they are all shown together in one warning.
  if (ApplyPatch(model.Entries(), selection, folder, messages))
    wxMessageBox(ToWx(PatchAppliedMessage(selected, folder)), ToWx(kApplyCaption), wxOK | wxICON_INFORMATION);
  else
    wxMessageBox(ToWx(PatchApplyErrorsMessage(messages)), ToWx(kApplyErrorsCaption), wxOK | wxICON_WARNING);
}

// GetSelection can be wxNOT_FOUND when no row is selected; ShowPreview then leaves the preview
// unchanged whenever the model gives no text.
void PatchGeneratorDialog::OnFileSelected(wxCommandEvent&) { ShowPreview(fileList->GetSelection()); }

// Refreshes the count after the user ticks or unticks a row.
void PatchGeneratorDialog::OnFileChecked(wxCommandEvent&) { UpdateSelectionStatus(); }

}  // namespace Tarnwell
