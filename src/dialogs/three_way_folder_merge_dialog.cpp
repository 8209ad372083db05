/*
 * Builds the three-way folder merge window. It has a bold header, a bar with the summary and
 * conflict navigation, a splitter holding the item list and a detail panel of resolution buttons,
 * and a row for the output directory and Apply Merge. The constructor creates the controls, scans
 * the three folders under a progress window, auto-resolves, then fills the list, summary and
 * navigation, and finally reports any scan problems. The list reads model.items through a pointer,
 * so each model change is followed by refreshing the affected rows and labels.
 * model.currentConflict is a position in model.conflictRows, and both row selection and Prev/Next
 * keep it in step.
 */
#include "dialogs/three_way_folder_merge_dialog.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "compare/close_handlers.h"
#include "dialogs/model/three_way_merge_apply.h"
#include "dialogs/show_box.h"
#include "dialogs/three_way_merge_list.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

// The bold font is taken from the parent's font. The style lets callers ask for middle
// ellipsizing.
wxStaticText* BoldLabel(wxWindow* parent, const wxString& text, long style = 0) {
  auto* label = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, style);
  label->SetFont(parent->GetFont().Bold());
  return label;
}

}  // namespace

// Selection events from any list lead to OnItemSelected, and fileList is the only list here.
wxBEGIN_EVENT_TABLE(ThreeWayFolderMergeDialog, wxDialog)
  EVT_LIST_ITEM_SELECTED(wxID_ANY, ThreeWayFolderMergeDialog::OnItemSelected)
  EVT_BUTTON(kIdMergeUseOurs, ThreeWayFolderMergeDialog::OnUseOurs)
  EVT_BUTTON(kIdMergeUseTheirs, ThreeWayFolderMergeDialog::OnUseTheirs)
  EVT_BUTTON(kIdMergeUseBase, ThreeWayFolderMergeDialog::OnUseBase)
  EVT_BUTTON(kIdMergeSkip, ThreeWayFolderMergeDialog::OnSkipItem)
  EVT_BUTTON(kIdMergeOpenFileMerge, ThreeWayFolderMergeDialog::OnOpenFileMerge)
  EVT_BUTTON(kIdMergePrevConflict, ThreeWayFolderMergeDialog::OnPrevConflict)
  EVT_BUTTON(kIdMergeNextConflict, ThreeWayFolderMergeDialog::OnNextConflict)
  EVT_BUTTON(kIdMergeAutoResolve, ThreeWayFolderMergeDialog::OnAutoResolve)
  EVT_BUTTON(kIdMergeBrowseOutput, ThreeWayFolderMergeDialog::OnBrowseOutput)
  EVT_BUTTON(kIdMergeApply, ThreeWayFolderMergeDialog::OnApplyMerge)
  EVT_BUTTON(wxID_CLOSE, ThreeWayFolderMergeDialog::OnClose)
wxEND_EVENT_TABLE()

ThreeWayFolderMergeDialog::ThreeWayFolderMergeDialog(wxWindow* parent, const std::string& basePath,
                                                     const std::string& oursPath, const std::string& theirsPath,
                                                     const std::string& baseLabel, const std::string& oursLabel,
                                                     const std::string& theirsLabel)
    : wxDialog(parent, wxID_ANY, wxS("Three-Way Folder Merge"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxMAXIMIZE_BOX | wxRESIZE_BORDER),
      model(basePath, oursPath, theirsPath, baseLabel, oursLabel, theirsLabel) {
  // Fit in CreateControls respects this minimum.
  SetMinSize(FromDIP(wxSize(900, 600)));
  CreateControls();
  // The controls must exist first, because the progress window is parented to the dialog.
  ScanWithProgress();
  // Auto-resolving before the first RefreshList means the list is first drawn with resolutions
  // already set.
  model.AutoResolve();
  RefreshList();
  UpdateSummary();
  UpdateNavigation();
  // Scan problems are reported only after the list is filled, so the window behind the box already
  // shows the items.
  if (!model.scanProblems.empty()) ShowBox(ScanProblemsBox(model.scanProblems), this);
  CentreOnScreen(wxBOTH);
}

ThreeWayFolderMergeDialog::~ThreeWayFolderMergeDialog() = default;

void ThreeWayFolderMergeDialog::ScanWithProgress() {
  // The scan reports no progress, so the bar only pulses once. Update(100) then finishes it, and
  // wxPD_AUTO_HIDE hides it.
  wxProgressDialog progress(wxS("Scanning"), wxS("Scanning directories..."), 100, this,
                            wxPD_APP_MODAL | wxPD_AUTO_HIDE);
  progress.Pulse();
  model.ScanAndClassify();
  progress.Update(100);
}

void ThreeWayFolderMergeDialog::CreateControls() {
  // Every control in the window sits on outputPanel, so calling Layout on it lays out the whole
  // window.
  outputPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  wxPanel* panel = outputPanel;
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  // Long roots lose their middle rather than widen the window.
  headerLabel = BoldLabel(panel, ToWx(model.HeaderText()), wxST_ELLIPSIZE_MIDDLE);
  sizer->Add(headerLabel, 0, wxEXPAND | wxALL, FromDIP(6));

  auto* navigation = new wxBoxSizer(wxHORIZONTAL);
  summaryLabel = new wxStaticText(panel, wxID_ANY, wxEmptyString);
  navigation->Add(summaryLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(16));
  prevButton = new wxButton(panel, kIdMergePrevConflict, wxS("< Prev Conflict"));
  navigation->Add(prevButton, 0, wxRIGHT, FromDIP(4));
  navLabel = new wxStaticText(panel, wxID_ANY, wxEmptyString);
  navigation->Add(navLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, FromDIP(8));
  nextButton = new wxButton(panel, kIdMergeNextConflict, wxS("Next Conflict >"));
  navigation->Add(nextButton, 0, wxRIGHT, FromDIP(16));
  navigation->Add(new wxButton(panel, kIdMergeAutoResolve, wxS("Auto-Resolve Non-Conflicts")), 0,
                  wxALIGN_CENTER_VERTICAL);
  sizer->Add(navigation, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(6));

  auto* splitter = new wxSplitterWindow(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxSP_3D | wxSP_LIVE_UPDATE);
  // Neither pane can be dragged narrower than 200 DIP.
  splitter->SetMinimumPaneSize(FromDIP(200));
  // The list reads rows from model.items through this pointer and keeps no copy of its own.
  fileList = new ThreeWayMergeList(splitter, &model.items);
  detailPanel = CreateDetailPanel(splitter);
  // The sash leaves room for the list's three columns (550 wide), never less than 460.
  splitter->SplitVertically(fileList, detailPanel, FromDIP(574));
  sizer->Add(splitter, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(4));

  sizer->Add(new wxStaticLine(panel), 0, wxEXPAND | wxTOP, FromDIP(6));
  auto* output = new wxBoxSizer(wxHORIZONTAL);
  output->Add(new wxStaticText(panel, wxID_ANY, wxS("Output directory:")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT,
              FromDIP(6));
  outputLabel = new wxStaticText(panel, wxID_ANY, wxS("(not set)"), wxDefaultPosition, wxDefaultSize,
                                 wxST_ELLIPSIZE_MIDDLE);
  output->Add(outputLabel, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, FromDIP(6));
  browseButton = new wxButton(panel, kIdMergeBrowseOutput, wxS("Browse..."));
  output->Add(browseButton, 0, wxRIGHT, FromDIP(8));
  applyButton = new wxButton(panel, kIdMergeApply, wxS("Apply Merge"));
  applyButton->SetFont(applyButton->GetFont().Bold());
  output->Add(applyButton, 0, wxRIGHT, FromDIP(8));
  output->Add(new wxButton(panel, wxID_CLOSE, wxS("Close")), 0, wxRIGHT, FromDIP(6));
  sizer->Add(output, 0, wxEXPAND | wxALL, FromDIP(6));
  panel->SetSizer(sizer);

  auto* dialogSizer = new wxBoxSizer(wxVERTICAL);
  dialogSizer->Add(panel, 1, wxEXPAND);
  SetSizer(dialogSizer);
  Fit();  // the best size, never below the minimum, and never above the screen's work area
  wxSize size = GetSize();
  // The size is clamped to the work area of the display the dialog is on.
  size.DecTo(wxDisplay(this).GetClientArea().GetSize());
  SetSize(size);
}

wxPanel* ThreeWayFolderMergeDialog::CreateDetailPanel(wxWindow* parent) {
  auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  detailTitleLabel = BoldLabel(panel, wxEmptyString, wxST_ELLIPSIZE_MIDDLE);
  sizer->Add(detailTitleLabel, 0, wxEXPAND | wxALL, FromDIP(6));
  detailStatusLabel = new wxStaticText(panel, wxID_ANY, wxEmptyString);
  sizer->Add(detailStatusLabel, 0, wxLEFT | wxBOTTOM, FromDIP(6));
  sizer->Add(new wxStaticLine(panel), 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(4));
  sizer->Add(BoldLabel(panel, wxS("Resolution:")), 0, wxALL, FromDIP(6));

  auto* buttons = new wxBoxSizer(wxVERTICAL);
  useOursButton = new wxButton(panel, kIdMergeUseOurs, wxS("Use OURS"));
  buttons->Add(useOursButton, 0, wxEXPAND | wxBOTTOM, FromDIP(4));
  useTheirsButton = new wxButton(panel, kIdMergeUseTheirs, wxS("Use THEIRS"));
  buttons->Add(useTheirsButton, 0, wxEXPAND | wxBOTTOM, FromDIP(4));
  useBaseButton = new wxButton(panel, kIdMergeUseBase, wxS("Use BASE"));
  buttons->Add(useBaseButton, 0, wxEXPAND | wxBOTTOM, FromDIP(4));
  skipButton = new wxButton(panel, kIdMergeSkip, wxS("Skip (exclude)"));
  buttons->Add(skipButton, 0, wxEXPAND | wxBOTTOM, FromDIP(8));
  openMergeButton = new wxButton(panel, kIdMergeOpenFileMerge, wxS("Open File Merge..."));
  buttons->Add(openMergeButton, 0, wxEXPAND);
  sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));
  // Until a row is selected the per-item buttons have nothing to act on.
  for (wxButton* button : {useOursButton, useTheirsButton, useBaseButton, skipButton, openMergeButton})
    button->Disable();
  panel->SetSizer(sizer);
  return panel;
}

void ThreeWayFolderMergeDialog::RefreshList() { fileList->RefreshAll(); }

void ThreeWayFolderMergeDialog::RefreshRow(int32_t row) {
  // A row of -1 or one past the end is ignored.
  if (model.IsRow(row)) fileList->RefreshItem(row);
}

void ThreeWayFolderMergeDialog::ShowDetails(int32_t row) {
  // The row may be -1, for example from OnAutoResolve with nothing selected. The model's detail
  // then decides the labels and which buttons are enabled.
  const ThreeWayMergeDetail detail = model.DetailOf(row);
  detailTitleLabel->SetLabel(ToWx(detail.title));
  detailStatusLabel->SetLabel(ToWx(detail.status));
  useOursButton->Enable(detail.useOurs);
  useTheirsButton->Enable(detail.useTheirs);
  useBaseButton->Enable(detail.useBase);
  skipButton->Enable(detail.skip);
  openMergeButton->Enable(detail.openMerge);
  // The labels change length, so the panel is laid out again.
  detailPanel->Layout();
}

void ThreeWayFolderMergeDialog::UpdateSummary() {
  summaryLabel->SetLabel(ToWx(model.SummaryText()));
  // The summary label does not ellipsize, so its new width needs a fresh layout.
  outputPanel->Layout();
}

void ThreeWayFolderMergeDialog::UpdateNavigation() {
  const ThreeWayMergeNavigation navigation = model.Navigation();
  navLabel->SetLabel(ToWx(navigation.text));
  prevButton->Enable(navigation.prevEnabled);
  nextButton->Enable(navigation.nextEnabled);
  outputPanel->Layout();
}

void ThreeWayFolderMergeDialog::GoToConflict(int32_t position) {
  // A position outside conflictRows is ignored. For example, Prev at position 0 asks for -1 and
  // nothing happens.
  if (position < 0 || position >= static_cast<int32_t>(model.conflictRows.size())) return;
  model.currentConflict = position;
  const int32_t row = model.conflictRows[position];
  // Every other selected row is deselected first, so only the conflict row stays selected.
  for (long selected = fileList->GetFirstSelected(); selected != -1; selected = fileList->GetNextSelected(selected))
    if (selected != row) fileList->Select(selected, false);
  // Focusing the row as well lets keyboard movement continue from the conflict.
  fileList->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  fileList->EnsureVisible(row);
  ShowDetails(row);
  UpdateNavigation();
}

int32_t ThreeWayFolderMergeDialog::GetSelectedRow() const {
  const long row = fileList->GetFirstSelected();
  // An empty selection (-1) or a row the model does not have both give -1.
  return model.IsRow(static_cast<int32_t>(row)) ? static_cast<int32_t>(row) : -1;
}

void ThreeWayFolderMergeDialog::OnItemSelected(wxListEvent& event) {
  const auto row = static_cast<int32_t>(event.GetIndex());
  // A negative position marks a row that is not a conflict. currentConflict then keeps its value,
  // so Prev and Next step from the last conflict visited.
  const int32_t position = model.ConflictPositionOf(row);
  if (position >= 0) {
    model.currentConflict = position;
    UpdateNavigation();
  }
  ShowDetails(row);
}

// Prev and Next step one position in conflictRows from currentConflict, and GoToConflict rejects
// positions outside it.
void ThreeWayFolderMergeDialog::OnPrevConflict(wxCommandEvent&) { GoToConflict(model.currentConflict - 1); }

void ThreeWayFolderMergeDialog::OnNextConflict(wxCommandEvent&) { GoToConflict(model.currentConflict + 1); }

// Closing is handed to the shared OnCloseButton handler.
void ThreeWayFolderMergeDialog::OnClose(wxCommandEvent&) { OnCloseButton(*this); }

}  // namespace Tarnwell
