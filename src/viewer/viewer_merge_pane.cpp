// The merge pane: the merge of every source over the first, rendered by the chosen strategy,
// its colours, the row maps the scroll coupling reads, and saving the merge.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "analysis/binary_content.h"
#include "analysis/line_record.h"
#include "platform/atomic_file.h"
#include "platform/gui/pane_colours.h"
#include "platform/gui/text_edge.h"
#include "presentation/theme_manager.h"
#include "viewer/model/merge_scroll_coupling.h"
#include "viewer/model/merge_strategy.h"
#include "viewer/nway_diff_viewer_dialog.h"
#include "viewer/pane_colour_runs.h"
#include "viewer/wx_colour.h"
#include "platform/file_dialog_wildcard.h"

namespace Tarnwell {
namespace {

// Takes the theme's identical, majority and accent colours, in that order, into the palette that
// RenderMergePane colours the merge lines with.
MergePanePalette MergePaletteOf(const ThemeColours& theme) {
  return {ToRgbColour(theme.identical), ToRgbColour(theme.majority), ToRgbColour(theme.accent)};
}

}  // namespace

// Each control is bound only when it exists. A drag or click on the merge pane's own scroll bar
// runs the thumb track and then the deferred thumb release for mergeText, which is the same pair
// FollowPaneScrolling wires for the source panes.
void NWayDiffViewerDialog::BindMergeHandlers() {
  if (mergeToggle != nullptr) mergeToggle->Bind(wxEVT_TOGGLEBUTTON, &NWayDiffViewerDialog::OnMergeToggle, this);
  if (mergeModeChoice != nullptr) mergeModeChoice->Bind(wxEVT_CHOICE, &NWayDiffViewerDialog::OnMergeModeChanged, this);
  if (mergeSaveButton != nullptr) mergeSaveButton->Bind(wxEVT_BUTTON, &NWayDiffViewerDialog::SaveMergeResult, this);
  if (mergeScroller != nullptr) {
    mergeScroller->OnScrolled([this] {
      OnPaneThumbTrack(mergeText);
      OnPaneThumbRelease(mergeText);
    });
  }
}

bool NWayDiffViewerDialog::IsMergeControl(const wxObject* object) const {
  return mergeText != nullptr && object == mergeText;
}

// Hiding the merge pane only lays the panes out again: mergeResult and the row maps stay as they
// were, and the merge scroll coupling stops because it checks mergeShown.
void NWayDiffViewerDialog::OnMergeToggle(wxCommandEvent& event) {
  if (mergePanel == nullptr) return;
  mergeShown = event.IsChecked();
  if (mergeShown) {
    // The merge is read beside every source line: collapsing stops for this window only.
    if (options.collapseIdentical) {
      options.collapseIdentical = false;
      if (collapseIdenticalCheck != nullptr) collapseIdenticalCheck->SetValue(false);
      // This runs before UpdateMergePane below, which reads the panes' texts through
      // SourceContents and RebuildSourceLineRows.
      RunComparison();
    }
    // mergeText's key, wheel, scroll, copy and text events are bound on its first showing only,
    // because a second Bind would run every handler twice for each event.
    if (!mergeEventsBound) {
      BindTextPaneEvents(mergeText);
      mergeEventsBound = true;
    }
    UpdateMergePane();
  }
  // RebuildPaneLayout shows or hides mergePanel according to mergeShown, so it runs on both
  // showing and hiding.
  RebuildPaneLayout();
  Layout();
}

void NWayDiffViewerDialog::OnMergeModeChanged(wxCommandEvent&) {
  if (mergeShown) UpdateMergePane();
}

// Merges the pane texts, then applies the strategy chosen in mergeModeChoice. The language is
// detected from the first file's path, or from an empty path when there are no paths.
void NWayDiffViewerDialog::UpdateMergePane() {
  if (mergeText == nullptr || mergeModeChoice == nullptr || sourcePanes.empty()) return;
  const std::vector<std::string> texts = MergePaneTexts(SourceContents());
  const std::string firstPath = filePaths.empty() ? std::string() : filePaths.front();
  const auto language = static_cast<int32_t>(SyntaxHighlighter::DetectLanguage(firstPath));

  mergeResult = MergeForPane(texts);
  // When the strategy refuses a union, a warning names the first file and the choice goes back to
  // entry 0. Rendering still goes on with mergeResult.
  if (ApplyMergeStrategy(mergeResult, mergeModeChoice->GetSelection(), texts, language) ==
      StrategyOutcome::UnionRefused) {
    wxMessageBox(ToWx(UnionRefusedMessage(firstPath)), ToWx(kUnionRefusedCaption), wxOK | wxICON_WARNING, this);
    mergeModeChoice->SetSelection(0);
  }

  // The rendering carries the text, one colour pair per line, and both line maps. The maps are
  // moved into the members that LineMapsOf reads for scroll coupling.
  MergePaneRendering rendering = RenderMergePane(mergeResult, sourcePanes.size(), options.collapseIdentical,
                                                 collapseContext, MergePaletteOf(ThemeManager::Instance()->current));
  mergeToSourceLines = std::move(rendering.mergeToSourceLines);
  sourceToMergeLines = std::move(rendering.sourceToMergeLines);
  // suppressEditTracking stays raised across the replacement so that OnPaneTextChanged counts no
  // text event from it as a user edit.
  suppressEditTracking = true;
  ClearPaneColours(mergeText);
  mergeText->ChangeValue(ToWxPaneText(rendering.text));
  suppressEditTracking = false;
  // Colouring comes after ChangeValue because its ranges are positions in the new value. The
  // source rows are rebuilt last, from the panes' current texts.
  ColourMergeLines(rendering.colours);
  RebuildSourceLineRows();
}

void NWayDiffViewerDialog::ColourMergeLines(const std::vector<MergePaneLineColour>& colours) {
  if (mergeText == nullptr) return;
  std::vector<PaneColourRuns> backgrounds, foregrounds;
  const wxString value = mergeText->GetValue();
  long lineStart = 0;
  size_t line = 0;
  // The bound is <= length so that a last line without a trailing newline is still closed when the
  // end is reached.
  for (long position = 0; position <= static_cast<long>(value.length()) && line < colours.size(); ++position) {
    if (position < static_cast<long>(value.length()) && value[position] != '\n') continue;
    const PaneRange range{lineStart, position};
    AddToColourRun(backgrounds, ToWxColour(colours[line].background), range);
    AddToColourRun(foregrounds, ToWxColour(colours[line].text), range);
    lineStart = position + 1;
    ++line;
  }
  SetPaneBackgrounds(mergeText, backgrounds);
  SetPaneForegrounds(mergeText, foregrounds);
}

// A pane without a text control keeps empty entries, so the indexes in both vectors stay aligned
// with sourcePanes.
void NWayDiffViewerDialog::RebuildSourceLineRows() {
  sourceLineRows.assign(sourcePanes.size(), {});
  sourceRowLines.assign(sourcePanes.size(), {});
  for (size_t i = 0; i < sourcePanes.size(); ++i) {
    if (sourcePanes[i].text == nullptr) continue;
    sourceLineRows[i] = RowsOfLineNumbers(SplitLines(FromWx(sourcePanes[i].text->GetValue())));
    sourceRowLines[i] = FirstLinesFromRows(sourceLineRows[i]);
  }
}

// The save is refused before any dialog opens if any pane's content is binary. The text written
// comes from mergeResult and the current source contents, not from mergeText's value.
void NWayDiffViewerDialog::SaveMergeResult(wxCommandEvent&) {
  if (mergeText == nullptr) return;
  for (const SourcePane& pane : sourcePanes) {
    if (IsBinaryContent(pane.content)) {
      wxMessageBox(wxS("Binary files cannot be merged as text."), wxS("Save Failed"), wxOK | wxICON_ERROR, this);
      return;
    }
  }
  wxFileDialog dialog(this, wxS("Save Merge Result"), wxString(), ToWx(fileName), ToWx(GtkFileDialogWildcard("All files (*.*)|*.*")),
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, wxS("filedlg"));
  if (dialog.ShowModal() != wxID_OK) return;
  const std::string path = FromWx(dialog.GetPath());
  // WriteFileAtomically reports failure only as false, so the message can give just the path.
  if (!WriteFileAtomically(path, MergeResultFileText(mergeResult, SourceContents()))) {
    wxMessageBox(ToWx("Could not write file:\n" + path), wxS("Error"), wxOK | wxICON_ERROR, this);
  }
}

}  // namespace Tarnwell
