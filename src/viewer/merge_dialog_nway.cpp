/*
 * Shows and drives an N-way merge whose state lives entirely in the model; the dialog displays
 * what the model reports and forwards the user's choices to it. The constructor builds the layout
 * and the option buttons, fills the base, source and result panes, and shows conflict 0. Every Use
 * button goes through ApplyChoice. ApplyChoice asks before discarding a manual edit and calls
 * model.Resolve, then it rebuilds the result and moves to the position named in the outcome.
 * RefreshResult keeps shownResult equal to the text it last put into the result pane, which lets
 * GetMergedText tell an untouched result from an edited one. Save ends the dialog with wxID_OK
 * only when the model has no refusal.
 */
#include "viewer/merge_dialog_nway.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "platform/gui/pane_colours.h"
#include "platform/gui/text_edge.h"
#include "platform/pane_text_bytes.h"
#include "viewer/wx_colour.h"

namespace Tarnwell {
namespace {

namespace Colours = MergeDialogColours;
namespace Texts = MergeDialogTexts;

// Multi-line and unwrapped, with a horizontal scroll bar for long lines.
constexpr long kPaneStyle = wxTE_MULTILINE | wxTE_DONTWRAP | wxHSCROLL;

wxStaticText* BoldLabel(wxWindow* parent, const wxString& text) {
  auto* label = new wxStaticText(parent, wxID_ANY, text);
  label->SetFont(label->GetFont().Bold());
  return label;
}

wxTextCtrl* TextPane(wxWindow* parent, long extraStyle, const RgbColour& background) {
  auto* pane = new wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, kPaneStyle | extraStyle);
  pane->SetBackgroundColour(ToWxColour(background));
  return pane;
}

RgbColour SourcePaneColour(size_t source) {
  // Neighbouring tabs alternate tints: sources 0, 2, 4 take the even colour, and 1, 3 the odd one.
  return source % 2 == 0 ? Colours::kEvenSourcePane : Colours::kOddSourcePane;
}

// The character range of a run of lines: column 0 of its first line to column 0 of the line
// after it, or to the end of the text when there is none.
PaneRange LineRangePositions(const wxTextCtrl* pane, const PaneLineRange& lines) {
  const long start = pane->XYToPosition(0, lines.firstLine);
  const long end = pane->XYToPosition(0, lines.firstLine + lines.lineCount);
  return {start < 0 ? pane->GetLastPosition() : start, end < 0 ? pane->GetLastPosition() : end};
}

// Paints every range in its colour, one call per colour; the pane scrolls to the first range.
void PaintLineRanges(wxTextCtrl* pane, const std::vector<PaneLineRange>& ranges, bool scrollToFirst) {
  // Grouping by colour lets SetPaneBackgrounds run once per colour with all of its ranges, in
  // first-seen order.
  std::vector<std::pair<RgbColour, std::vector<PaneRange>>> byColour;  // a few colours at most
  for (const PaneLineRange& range : ranges) {
    auto entry = std::find_if(byColour.begin(), byColour.end(), [&](const auto& e) { return e.first == range.colour; });
    if (entry == byColour.end()) entry = byColour.insert(byColour.end(), {range.colour, {}});
    entry->second.push_back(LineRangePositions(pane, range));
  }
  for (const auto& [colour, positions] : byColour) SetPaneBackgrounds(pane, positions, ToWxColour(colour));
  // The scroll goes to the first range as listed, not to the earliest line.
  if (scrollToFirst && !ranges.empty()) pane->ShowPosition(LineRangePositions(pane, ranges.front()).first);
}

void PaintWholePane(wxTextCtrl* pane, const RgbColour& colour) {
  // Resets the whole text to one colour, clearing older highlights before new ranges are painted
  // over it.
  SetPaneBackgrounds(pane, {{0, pane->GetLastPosition()}}, ToWxColour(colour));
}

}  // namespace

wxBEGIN_EVENT_TABLE(MergeDialogNWay, wxDialog)
  EVT_BUTTON(kIdPrevConflict, MergeDialogNWay::OnPrevConflict)
  EVT_BUTTON(kIdNextConflict, MergeDialogNWay::OnNextConflict)
  EVT_BUTTON(kIdUseBase, MergeDialogNWay::OnUseBase)
  EVT_BUTTON(kIdUseMajority, MergeDialogNWay::OnUseMajority)
  EVT_BUTTON(kIdEditManually, MergeDialogNWay::OnEditManually)
  EVT_BUTTON(kIdAutoResolveAll, MergeDialogNWay::OnAutoResolveAll)
  EVT_BUTTON(kIdSaveMerged, MergeDialogNWay::OnSave)
  EVT_BUTTON(wxID_CANCEL, MergeDialogNWay::OnCancel)
wxEND_EVENT_TABLE()

MergeDialogNWay::MergeDialogNWay(wxWindow* parent, const std::string& fileName,
                                 const std::vector<std::string>& texts, const std::vector<std::string>& labels,
                                 BaseMode baseMode, uint64_t baseIndex)
    : wxDialog(parent, wxID_ANY, wxS("N-Way Merge: ") + ToWx(fileName), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER),
      model(texts, labels, baseMode, baseIndex) {
  // BuildLayout creates optionRow, optionParent and the panes that the next calls fill, so it must
  // run first.
  BuildLayout();
  BuildOptionButtons();
  FillPanes();  // ends with the summary
  ShowConflict(0);
  // Sized after the content exists, so the final Layout covers every control.
  FitToDisplay();
  CentreOnParent(wxBOTH);
}

MergeDialogNWay::~MergeDialogNWay() = default;

std::string MergeDialogNWay::GetMergedText() const {
  // shownResult is the text RefreshResult last put into the pane, so equality means the user has
  // not changed it.
  const wxString current = resultPane->GetValue();
  // An untouched result comes straight from the model, with no conversion back from the pane.
  if (current == shownResult) return model.MergedText();
  // An edit the merge's code page cannot hold stays in UTF-8.
  return PaneTextToBytes(FromWx(current), model.MergedText()).value_or(FromWx(current));
}

void MergeDialogNWay::FitToDisplay() {
  // The designed size, but never larger than the screen's work area.
  wxSize size = FromDIP(wxSize(1400, 900));
  // The work area of the display showing the dialog; DecTo shrinks width and height separately, so
  // at scale 1 a 1366 × 728 area turns 1400 × 900 into 1366 × 728.
  const wxRect area = wxDisplay(this).GetClientArea();
  size.DecTo(area.GetSize());
  SetSize(size);
  Layout();
}

void MergeDialogNWay::BuildLayout() {
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  auto* headerLine = new wxStaticText(this, wxID_ANY, ToWx(model.HeaderText()));
  headerLine->SetFont(headerLine->GetFont().Bold().Scaled(1.2f));
  sizer->Add(headerLine, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);

  summaryLine = new wxStaticText(this, wxID_ANY, wxString());
  sizer->Add(summaryLine, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  consensusLine = new wxStaticText(this, wxID_ANY, wxString());
  consensusLine->SetForegroundColour(ToWxColour(Colours::kGreenText));
  sizer->Add(consensusLine, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  suggestionLine = new wxStaticText(this, wxID_ANY, wxString());
  suggestionLine->SetFont(suggestionLine->GetFont().Italic());
  suggestionLine->SetForegroundColour(ToWxColour(Colours::kSuggestionText));
  sizer->Add(suggestionLine, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);

  sizer->Add(BuildMergeView(), 1, wxEXPAND | wxALL, 10);

  conflictLine = new wxStaticText(this, wxID_ANY, wxString());
  conflictLine->SetFont(conflictLine->GetFont().Bold());
  conflictLine->SetForegroundColour(ToWxColour(Colours::kConflictText));
  sizer->Add(conflictLine, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

  auto* navigationRow = new wxBoxSizer(wxHORIZONTAL);
  prevButton = new wxButton(this, kIdPrevConflict, wxS("< Prev Conflict"));
  nextButton = new wxButton(this, kIdNextConflict, wxS("Next Conflict >"));
  navigationRow->Add(prevButton, 0, wxALL, 5);
  navigationRow->Add(nextButton, 0, wxALL, 5);
  navigationRow->AddStretchSpacer();
  sizer->Add(navigationRow, 0, wxEXPAND | wxALL, 5);

  auto* optionBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxS("Resolution Options"));
  // The option buttons are created as children of the box's static box, and BuildOptionButtons
  // uses it as their parent.
  optionParent = optionBox->GetStaticBox();
  optionRow = new wxBoxSizer(wxHORIZONTAL);
  optionBox->Add(optionRow, 1, wxEXPAND);
  sizer->Add(optionBox, 0, wxEXPAND | wxALL, 5);

  auto* bottomRow = new wxBoxSizer(wxHORIZONTAL);
  bottomRow->Add(new wxButton(this, kIdAutoResolveAll, wxS("Auto-Resolve All")), 0, wxALL, 5);
  bottomRow->AddStretchSpacer();
  saveButton = new wxButton(this, kIdSaveMerged, wxS("Save Merged Result"));
  saveButton->SetFont(saveButton->GetFont().Bold());
  saveButton->SetForegroundColour(ToWxColour(Colours::kGreenText));
  bottomRow->Add(saveButton, 0, wxALL, 5);
  bottomRow->Add(new wxButton(this, wxID_CANCEL, wxS("Cancel")), 0, wxALL, 5);
  sizer->Add(bottomRow, 0, wxEXPAND | wxALL, 10);

  SetSizer(sizer);
}

wxBoxSizer* MergeDialogNWay::BuildMergeView() {
  auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, wxS("Merge View"));
  wxWindow* parent = box->GetStaticBox();

  auto* baseColumn = new wxBoxSizer(wxVERTICAL);
  baseColumn->Add(BoldLabel(parent, wxS("BASE")), 0, wxALL, 5);
  basePane = TextPane(parent, wxTE_READONLY, Colours::kBasePane);
  baseColumn->Add(basePane, 1, wxEXPAND | wxALL, 5);
  box->Add(baseColumn, 1, wxEXPAND | wxALL, 5);

  auto* sourceColumn = new wxBoxSizer(wxVERTICAL);
  sourceColumn->Add(BoldLabel(parent, wxS("SOURCES")), 0, wxALL, 5);
  // One read-only tab per source with the first one selected; sourcePanes[s] is the pane of tab s.
  sourceNotebook = new wxNotebook(parent, kIdSourceNotebook);
  for (size_t s = 0; s < model.SourceCount(); ++s) {
    wxTextCtrl* pane = TextPane(sourceNotebook, wxTE_READONLY, SourcePaneColour(s));
    sourceNotebook->AddPage(pane, ToWx(model.Labels()[s]), s == 0);
    sourcePanes.push_back(pane);
  }
  sourceColumn->Add(sourceNotebook, 1, wxEXPAND | wxALL, 5);
  box->Add(sourceColumn, 2, wxEXPAND | wxALL, 5);

  box->Add(BuildResultColumn(parent), 1, wxEXPAND | wxALL, 5);
  return box;
}

wxBoxSizer* MergeDialogNWay::BuildResultColumn(wxWindow* parent) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* headerRow = new wxBoxSizer(wxHORIZONTAL);
  wxStaticText* title = BoldLabel(parent, wxS("RESULT (Merged)"));
  title->SetForegroundColour(ToWxColour(Colours::kGreenText));
  headerRow->Add(title, 0, wxALIGN_CENTER_VERTICAL);
  resultStatusLine = new wxStaticText(parent, wxID_ANY, wxString());
  headerRow->Add(resultStatusLine, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
  auto* copyButton = new wxButton(parent, wxID_ANY, wxS("Copy"), wxDefaultPosition, wxSize(parent->FromDIP(50), -1));
  copyButton->SetToolTip(wxS("Copy result to clipboard"));
  headerRow->Add(copyButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  column->Add(headerRow, 0, wxEXPAND | wxTOP | wxBOTTOM, 4);

  resultPane = TextPane(parent, 0, Colours::kResultPane);
  column->Add(resultPane, 1, wxEXPAND | wxALL, 5);

  copyButton->Bind(wxEVT_BUTTON, &MergeDialogNWay::OnCopyResult, this);
  resultPane->Bind(wxEVT_TEXT, &MergeDialogNWay::OnResultTextChanged, this);
  return column;
}

void MergeDialogNWay::BuildOptionButtons() {
  // Clear(true) deletes the buttons the row held, so a second call replaces the buttons instead of
  // adding more; sourceButtons is emptied to match.
  optionRow->Clear(true);
  sourceButtons.clear();
  for (size_t s = 0; s < model.SourceCount(); ++s) {
    // The ids run on from kIdUseFirstSource, so OnUseSource gets the source back by subtracting;
    // the third source has kIdUseFirstSource + 2.
    const int id = kIdUseFirstSource + static_cast<int>(s);
    auto* button = new wxButton(optionParent, id, wxS("Use ") + ToWx(model.Labels()[s]));
    // Hidden until UpdateOptionButtons shows those the current conflict offers.
    button->Hide();
    button->Bind(wxEVT_BUTTON, &MergeDialogNWay::OnUseSource, this, id);
    optionRow->Add(button, 0, wxALL, 5);
    sourceButtons.push_back(button);
  }
  useBaseButton = new wxButton(optionParent, kIdUseBase, wxS("Use Base"));
  optionRow->Add(useBaseButton, 0, wxALL, 5);
  useMajorityButton = new wxButton(optionParent, kIdUseMajority, wxS("Use Majority"));
  useMajorityButton->SetForegroundColour(ToWxColour(Colours::kGreenText));
  optionRow->Add(useMajorityButton, 0, wxALL, 5);
  editManuallyButton = new wxButton(optionParent, kIdEditManually, wxS("Edit Manually"));
  optionRow->Add(editManuallyButton, 0, wxALL, 5);
}

void MergeDialogNWay::FillPanes() {
  basePane->ChangeValue(ToWxPaneText(model.BasePaneText()));
  for (size_t s = 0; s < sourcePanes.size(); ++s) sourcePanes[s]->ChangeValue(ToWxPaneText(model.SourcePaneText(s)));
  RefreshResult();
}

void MergeDialogNWay::RefreshResult() {
  // Stored before it goes into the pane, for GetMergedText's comparison.
  shownResult = ToWxPaneText(model.MergedText());
  // ChangeValue sends no wxEVT_TEXT, so a rebuild does not reach OnResultTextChanged as if the
  // user had typed.
  resultPane->ChangeValue(shownResult);
  // Painted after the new text is in, since the ranges are positions in it.
  HighlightMarkers();
  resultStatusLine->SetLabel(ToWx(model.ResultStatusText()));
  ShowSummary();
}

void MergeDialogNWay::HighlightMarkers() { PaintLineRanges(resultPane, model.MarkerLines(), false); }

void MergeDialogNWay::ShowSummary() {
  summaryLine->SetLabel(ToWx(model.SummaryText()));
  consensusLine->SetLabel(ToWx(model.ConsensusText()));
  const bool resolved = model.AllConflictsResolved();
  // Save is enabled only once the model reports every conflict resolved, and only then does the
  // conflict line take the model's current text and colour.
  saveButton->Enable(resolved);
  if (resolved) {
    const ConflictLine line = model.ConflictLineText();
    conflictLine->SetLabel(ToWx(line.text));
    conflictLine->SetForegroundColour(ToWxColour(line.colour));
  }
  Layout();
}

void MergeDialogNWay::ShowConflict(int position) {
  // When the model refuses the position, the view stays as it was.
  if (!model.ShowConflict(position)) return;
  const ConflictLine line = model.ConflictLineText();
  conflictLine->SetLabel(ToWx(line.text));
  conflictLine->SetForegroundColour(ToWxColour(line.colour));
  prevButton->Enable(model.CanGoPrevious());
  nextButton->Enable(model.CanGoNext());
  UpdateOptionButtons();
  suggestionLine->SetLabel(ToWx(model.SuggestionText()));
  Layout();
  // Highlighting comes last; it also scrolls each pane to the first range of the conflict.
  HighlightPanes();
}

void MergeDialogNWay::UpdateOptionButtons() {
  const MergeOptionButtons shown = model.OptionButtons();
  for (size_t s = 0; s < sourceButtons.size(); ++s) sourceButtons[s]->Show(shown.useSource[s]);
  useBaseButton->Show(shown.useBase);
  useMajorityButton->Show(shown.useMajority);
  editManuallyButton->Show(shown.editManually);
  // The row is laid out again because the set of shown buttons has changed.
  optionRow->Layout();
}

// Styles are set without freezing the panes: a frozen GTK text view returns to its top when
// thawed, which would undo the scroll to the conflict.
void MergeDialogNWay::HighlightPanes() {
  PaintWholePane(basePane, Colours::kBasePane);
  for (size_t s = 0; s < sourcePanes.size(); ++s) PaintWholePane(sourcePanes[s], SourcePaneColour(s));
  // Without a current conflict the panes keep only their plain colours.
  if (!model.HasCurrentConflict()) return;
  PaintLineRanges(basePane, model.BaseHighlights(), true);
  for (size_t s = 0; s < sourcePanes.size(); ++s) PaintLineRanges(sourcePanes[s], model.SourceHighlights(s), true);
  // Majority ranges are painted after the conflict ranges and without scrolling, so on lines both
  // share the majority colour shows.
  HighlightMajority();
}

void MergeDialogNWay::HighlightMajority() {
  for (size_t s = 0; s < sourcePanes.size(); ++s) PaintLineRanges(sourcePanes[s], model.MajorityHighlights(s), false);
}

bool MergeDialogNWay::ConfirmDiscardManualEdits() {
  return wxMessageBox(ToWx(Texts::kDiscardQuestion), ToWx(Texts::kDiscardCaption), wxYES_NO | wxICON_WARNING,
                      this) == wxYES;
}

void MergeDialogNWay::ApplyChoice(MergeChoice choice, size_t source) {
  // Declining the question leaves both the model and the result untouched.
  if (model.ManualEdit() && !ConfirmDiscardManualEdits()) return;
  const ResolutionOutcome outcome = model.Resolve(choice, source);
  // Editability is taken from the model after every choice, even when nothing is rebuilt.
  resultPane->SetEditable(model.ResultEditable());
  if (!outcome.rebuildResult) return;
  RefreshResult();
  // A negative position means there is no conflict to move to.
  if (outcome.showPosition >= 0) ShowConflict(outcome.showPosition);
}

void MergeDialogNWay::Finish(int code) {
  SetReturnCode(code);  // EndDialog keeps the code only for a modal loop
  EndDialog(code);
}

void MergeDialogNWay::OnPrevConflict(wxCommandEvent&) {
  if (model.CanGoPrevious()) ShowConflict(model.CurrentConflict() - 1);
}

void MergeDialogNWay::OnNextConflict(wxCommandEvent&) {
  if (model.CanGoNext()) ShowConflict(model.CurrentConflict() + 1);
}

void MergeDialogNWay::OnUseBase(wxCommandEvent&) { ApplyChoice(MergeChoice::Base); }

void MergeDialogNWay::OnUseMajority(wxCommandEvent&) { ApplyChoice(MergeChoice::Majority); }

void MergeDialogNWay::OnUseSource(wxCommandEvent& event) {
  // An id below kIdUseFirstSource gives a negative index and is ignored.
  const int source = event.GetId() - kIdUseFirstSource;
  if (source < 0) return;
  ApplyChoice(MergeChoice::Source, static_cast<size_t>(source));
}

void MergeDialogNWay::OnEditManually(wxCommandEvent&) {
  // The model notes the edit, so later Use choices and Auto-Resolve All ask before dropping it.
  model.StartManualEdit();
  resultPane->SetEditable(true);
  resultPane->SetFocus();
  wxMessageBox(ToWx(Texts::kManualEditNotice), ToWx(Texts::kManualEditCaption), wxOK | wxICON_INFORMATION);
}

void MergeDialogNWay::OnAutoResolveAll(wxCommandEvent&) {
  // Rebuilding the result would drop manual edits: ask first, as the Use choices do.
  if (model.ManualEdit() && !ConfirmDiscardManualEdits()) return;
  if (wxMessageBox(ToWx(Texts::kAutoResolveQuestion), ToWx(Texts::kAutoResolveCaption), wxYES_NO | wxICON_QUESTION) !=
      wxYES)
    return;
  // The result is rebuilt whatever happens, and the view moves only when the model names a
  // position of zero or more.
  const int32_t position = model.AutoResolveAll();
  RefreshResult();
  if (position >= 0) ShowConflict(position);
}

void MergeDialogNWay::OnSave(wxCommandEvent&) {
  // The refusal text says why; the dialog stays open.
  if (const std::optional<std::string> refusal = model.SaveRefusal()) {
    wxMessageBox(ToWx(*refusal), ToWx(Texts::kSaveErrorCaption), wxOK | wxICON_ERROR);
    return;
  }
  // Ends the modal loop with OK; GetMergedText then gives the text to save.
  Finish(wxID_OK);
}

void MergeDialogNWay::OnCancel(wxCommandEvent&) {
  // Asks only when the model says something would be lost.
  if (model.CancelNeedsConfirmation() &&
      wxMessageBox(ToWx(Texts::kCancelQuestion), ToWx(Texts::kCancelCaption), wxYES_NO | wxICON_WARNING) != wxYES)
    return;
  Finish(wxID_CANCEL);
}

void MergeDialogNWay::OnCopyResult(wxCommandEvent&) {
  // When the clipboard cannot be opened, nothing is copied and nothing is reported.
  if (!wxTheClipboard->Open()) return;
  // Copies the pane as it is now, manual edits included, not the model's text.
  wxTheClipboard->SetData(new wxTextDataObject(resultPane->GetValue()));
  wxTheClipboard->Close();
}

void MergeDialogNWay::OnResultTextChanged(wxCommandEvent& event) {
  // Only changes not made through ChangeValue get here; Skip lets the control's own handling go
  // on.
  model.NoteResultTextChanged();
  event.Skip();
}

}  // namespace Tarnwell
