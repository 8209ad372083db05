/*
 * Builds the similarity search dialog's window and wires its events. A header, a parameters box
 * whose rows depend on mode, a progress box, the results list and a button row all go into one
 * vertical sizer. The event table routes buttons, list events and the context menu ids to handlers
 * in this file and in the actions and duplicates files; the threshold slider is bound separately
 * in AddParameterRows. The dialog starts with an XdgOpenLauncher and a SessionBusFileManager,
 * which UseDesktop can replace.
 */
#include "compare/similarity_search_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "compare/close_handlers.h"
#include "compare/model/similarity/similarity_search_model.h"
#include "compare/similarity_search_link.h"
#include "platform/desktop/file_manager.h"
#include "platform/gui/text_edge.h"
#include "platform/launcher.h"
#include "platform/file_dialog_wildcard.h"

namespace Tarnwell {
namespace {

// Maps the model's column alignment to a list format. Left, and any value not listed in the
// switch, falls through to left alignment.
wxListColumnFormat ColumnFormat(SimilarityColumn::Align align) {
  switch (align) {
    case SimilarityColumn::Align::Centre:
      return wxLIST_FORMAT_CENTRE;
    case SimilarityColumn::Align::Right:
      return wxLIST_FORMAT_RIGHT;
    case SimilarityColumn::Align::Left:
      break;
  }
  return wxLIST_FORMAT_LEFT;
}

}  // namespace

// Escape is caught through EVT_CHAR_HOOK, so the dialog sees the key before any child control
// does. List events use wxID_ANY, which matches the single result list.
wxBEGIN_EVENT_TABLE(SimilaritySearchDialog, wxDialog)
  EVT_BUTTON(SimilaritySearchDialog::kSearchId, SimilaritySearchDialog::OnSearch)
  EVT_BUTTON(SimilaritySearchDialog::kCancelId, SimilaritySearchDialog::OnCancel)
  EVT_BUTTON(wxID_CLOSE, SimilaritySearchDialog::OnClose)
  EVT_BUTTON(SimilaritySearchDialog::kBrowseDirectoryId, SimilaritySearchDialog::OnBrowseDirectory)
  EVT_BUTTON(SimilaritySearchDialog::kBrowseTargetId, SimilaritySearchDialog::OnBrowseTarget)
  EVT_CHAR_HOOK(SimilaritySearchDialog::OnCharHook)
  EVT_BUTTON(SimilaritySearchDialog::kGroupBySimilarityId, SimilaritySearchDialog::OnGroupBySimilarity)
  EVT_BUTTON(SimilaritySearchDialog::kDeleteAllDuplicatesId, SimilaritySearchDialog::OnDeleteAllDuplicates)
  EVT_BUTTON(SimilaritySearchDialog::kKeepBestQualityId, SimilaritySearchDialog::OnKeepBestQuality)
  EVT_LIST_COL_CLICK(wxID_ANY, SimilaritySearchDialog::OnColumnClick)
  EVT_LIST_ITEM_ACTIVATED(wxID_ANY, SimilaritySearchDialog::OnItemActivated)
  EVT_LIST_ITEM_RIGHT_CLICK(wxID_ANY, SimilaritySearchDialog::OnItemRightClick)
  EVT_MENU(SimilaritySearchDialog::kOpenFileId, SimilaritySearchDialog::OnOpenFile)
  EVT_MENU(SimilaritySearchDialog::kViewDiffId, SimilaritySearchDialog::OnViewDiff)
  EVT_MENU(SimilaritySearchDialog::kCopyFileId, SimilaritySearchDialog::OnCopyFile)
  EVT_MENU(SimilaritySearchDialog::kDeleteFileId, SimilaritySearchDialog::OnDeleteFile)
  EVT_MENU(SimilaritySearchDialog::kShowInExplorerId, SimilaritySearchDialog::OnShowInExplorer)
  EVT_MENU(SimilaritySearchDialog::kCopyPathId, SimilaritySearchDialog::OnCopyPath)
wxEND_EVENT_TABLE()

SimilaritySearchDialog::SimilaritySearchDialog(wxWindow* parent, int mode)
    : wxDialog(parent, wxID_ANY, ToWx(SimilaritySearchTitle(mode)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      mode(mode),
      launcher(std::make_shared<XdgOpenLauncher>()),
      fileManager(std::make_shared<SessionBusFileManager>()) {
  // Controls are built before sizing, so SetSize lays them out at 900 by 700 device-independent
  // pixels, which FromDIP scales on dense screens.
  BuildControls();
  SetSize(FromDIP(wxSize(900, 700)));
  CentreOnParent(wxBOTH);
}

// The link is dropped, then StopWorker raises the stop and waits for the thread. The thread must
// be joined before the std::thread member is destroyed, because destroying a joinable thread calls
// std::terminate.
SimilaritySearchDialog::~SimilaritySearchDialog() {
  if (link) link->Drop();
  StopWorker();
}

void SimilaritySearchDialog::BuildControls() {
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  auto* header = new wxStaticText(this, wxID_ANY, ToWx(SimilaritySearchHeader(mode)));
  wxFont headerFont = header->GetFont();
  headerFont.SetPointSize(headerFont.GetPointSize() + 2);
  headerFont.SetWeight(wxFONTWEIGHT_BOLD);
  header->SetFont(headerFont);
  sizer->Add(header, 0, wxALL, 10);

  auto* parameters = new wxStaticBoxSizer(wxVERTICAL, this, wxS("Search Parameters"));
  wxWindow* box = parameters->GetStaticBox();
  // The grid has three columns: label, field and browse button. Only column 1 grows, so the fields
  // take any extra width.
  auto* grid = new wxFlexGridSizer(3, 5, 10);
  grid->AddGrowableCol(1);
  AddParameterRows(box, grid);
  parameters->Add(grid, 0, wxEXPAND | wxALL, 10);
  subdirsCheck = new wxCheckBox(box, wxID_ANY, wxS("Include subdirectories"));
  subdirsCheck->SetValue(true);
  parameters->Add(subdirsCheck, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  sizer->Add(parameters, 0, wxEXPAND | wxALL, 10);

  auto* progress = new wxStaticBoxSizer(wxVERTICAL, this, wxS("Progress"));
  statusLabel = new wxStaticText(progress->GetStaticBox(), wxID_ANY, ToWx(kReadyText));
  progress->Add(statusLabel, 0, wxALL, 5);
  progressGauge = new wxGauge(progress->GetStaticBox(), wxID_ANY, 100, wxDefaultPosition, wxDefaultSize,
                              wxGA_HORIZONTAL);
  progress->Add(progressGauge, 0, wxEXPAND | wxALL, 5);
  sizer->Add(progress, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

  AddResultsBox(sizer);
  AddButtonRow(sizer);
  SetSizer(sizer);
}

void SimilaritySearchDialog::AddParameterRows(wxWindow* box, wxFlexGridSizer* grid) {
  auto addLabel = [&](const wxString& text) {
    grid->Add(new wxStaticText(box, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL);
  };
  auto addPathRow = [&](const wxString& label, wxTextCtrl*& field, wxButton*& browse, int browseId) {
    addLabel(label);
    field = new wxTextCtrl(box, wxID_ANY);
    grid->Add(field, 1, wxEXPAND);
    browse = new wxButton(box, browseId, wxS("Browse..."));
    grid->Add(browse, 0);
  };
  // The target row exists only in find-similar mode. In duplicates mode, targetField and
  // browseTargetButton stay null, which SetTargetFile checks.
  if (mode == kFindSimilarMode) addPathRow(wxS("Target File:"), targetField, browseTargetButton, kBrowseTargetId);
  addPathRow(wxS("Search In:"), directoryField, browseDirectoryButton, kBrowseDirectoryId);

  addLabel(wxS("Threshold:"));
  auto* thresholdRow = new wxBoxSizer(wxHORIZONTAL);
  // The slider runs from 0 to 100 and starts at the mode's initial threshold. The label beside it
  // is set from the same value, so the two agree before the first slider event.
  const int threshold = InitialThreshold(mode);
  thresholdSlider = new wxSlider(box, wxID_ANY, threshold, 0, 100, wxDefaultPosition, wxDefaultSize, wxSL_HORIZONTAL);
  thresholdRow->Add(thresholdSlider, 1, wxEXPAND);
  thresholdLabel = new wxStaticText(box, wxID_ANY, ToWx(ThresholdText(threshold)));
  thresholdRow->Add(thresholdLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
  grid->Add(thresholdRow, 1, wxEXPAND);
  // An empty text fills the third column of this row. Without it, the next label would shift into
  // this row's last cell.
  grid->Add(new wxStaticText(box, wxID_ANY, wxString()));
  thresholdSlider->Bind(wxEVT_SLIDER, &SimilaritySearchDialog::OnThresholdChanged, this);

  addLabel(mode == kFindSimilarMode ? wxS("Algorithm:") : wxS("File Types:"));
  typeChoice = new wxChoice(box, wxID_ANY);
  for (const std::string& entry : SearchChoiceEntries(mode)) typeChoice->Append(ToWx(entry));
  typeChoice->SetSelection(0);
  grid->Add(typeChoice, 1, wxEXPAND);
  grid->Add(new wxStaticText(box, wxID_ANY, wxString()));
}

void SimilaritySearchDialog::AddResultsBox(wxSizer* sizer) {
  auto* resultsBox = new wxStaticBoxSizer(wxVERTICAL, this, wxS("Results"));
  wxWindow* box = resultsBox->GetStaticBox();
  countLabel = new wxStaticText(box, wxID_ANY, ToWx(kNoResultsYetText));
  resultsBox->Add(countLabel, 0, wxALL, 5);
  resultList = new wxListCtrl(box, wxID_ANY, wxDefaultPosition, wxSize(-1, 300), wxLC_REPORT | wxLC_SINGLE_SEL);
  int column = 0;
  // Columns are inserted in the model's order with its titles, alignments and widths, so a clicked
  // column index refers to the same column the model describes.
  for (const SimilarityColumn& spec : SimilarityColumns(mode)) {
    resultList->InsertColumn(column++, ToWx(spec.title), ColumnFormat(spec.align), spec.width);
  }
  resultsBox->Add(resultList, 1, wxEXPAND | wxALL, 5);
  sizer->Add(resultsBox, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
}

void SimilaritySearchDialog::AddButtonRow(wxSizer* sizer) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto addButton = [&](int id, const wxString& label) {
    auto* button = new wxButton(this, id, label);
    row->Add(button, 0, wxALL, 5);
    return button;
  };
  // The three duplicate tools are created only in duplicates mode. In the other mode their
  // pointers stay null, so any code touching them has to check mode or null first.
  if (mode == kFindDuplicatesMode) {
    // On once a search has found pairs.
    keepBestButton = addButton(kKeepBestQualityId, wxS("Keep Best Quality"));
    deleteDuplicatesButton = addButton(kDeleteAllDuplicatesId, wxS("Delete All Duplicates"));
    groupButton = addButton(kGroupBySimilarityId, wxS("Group by Similarity"));
    for (wxButton* button : {keepBestButton, deleteDuplicatesButton, groupButton}) button->Disable();
  }
  // The stretch spacer pushes Search, Cancel and Close to the right edge and leaves the duplicate
  // tools at the left.
  row->AddStretchSpacer(1);
  searchButton = addButton(kSearchId, wxS("Search"));
  // Search is the default button, so Enter in a field starts a search. Cancel starts disabled
  // because no search runs yet.
  searchButton->SetDefault();
  searchButton->SetToolTip(wxS("Start searching for similar or duplicate files"));
  cancelButton = addButton(kCancelId, wxS("Cancel"));
  cancelButton->Disable();
  cancelButton->SetToolTip(wxS("Cancel the current search"));
  closeButton = addButton(wxID_CLOSE, wxS("Close"));
  closeButton->SetToolTip(wxS("Close this dialog"));
  sizer->Add(row, 0, wxEXPAND | wxALL, 10);
}

void SimilaritySearchDialog::SetTargetFile(const std::string& path) {
  // targetPath is set together with the field, so a byte path that is not UTF-8 is kept even where
  // the field's text cannot represent it.
  if (targetField == nullptr || path.empty()) return;
  targetPath = path;
  targetField->SetValue(ToWx(path));
}

void SimilaritySearchDialog::UseFolderWalk(FolderWalk walk) { folderWalk = std::move(walk); }

void SimilaritySearchDialog::UseDesktop(std::shared_ptr<Launcher> opener, std::shared_ptr<FileManagerService> manager) {
  // A null argument leaves the service chosen in the constructor in place, so each service can be
  // replaced on its own.
  if (opener) launcher = std::move(opener);
  if (manager) fileManager = std::move(manager);
}

void SimilaritySearchDialog::OnBrowseDirectory(wxCommandEvent&) {
  wxDirDialog picker(this, wxS("Select Directory to Search"), wxString(), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  if (picker.ShowModal() != wxID_OK) return;
  // searchFolder keeps the chosen path as bytes, next to the field's text.
  searchFolder = FromWx(picker.GetPath());
  directoryField->SetValue(ToWx(searchFolder));
}

void SimilaritySearchDialog::OnBrowseTarget(wxCommandEvent&) {
  wxFileDialog picker(this, wxS("Select Target File"), wxString(), wxString(), ToWx(GtkFileDialogWildcard("All files (*.*)|*.*")),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (picker.ShowModal() != wxID_OK) return;
  targetPath = FromWx(picker.GetPath());
  targetField->SetValue(ToWx(targetPath));
}

void SimilaritySearchDialog::OnThresholdChanged(wxCommandEvent&) {
  thresholdLabel->SetLabel(ToWx(ThresholdText(thresholdSlider->GetValue())));
}

// The worker is stopped and joined before OnCloseButton acts, so the dialog never closes with a
// search thread still running.
void SimilaritySearchDialog::OnClose(wxCommandEvent&) {
  StopWorker();
  OnCloseButton(*this);
}

// Escape stops any running search first; CloseOnEscape then handles the event, and every other key
// reaches it unchanged.
void SimilaritySearchDialog::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) StopWorker();
  CloseOnEscape(*this, event);
}

}  // namespace Tarnwell
