// The viewer's nine options: read when the window opens, written whenever a box changes.
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/gui/pane_wrap.h"
#include "platform/settings_store.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {

void NWayDiffViewerDialog::ApplyStoredOptions(const DiffViewerOptions& options) {
  ignoreEmptyLines = options.ignoreEmptyLines;
  ignoreWhitespace = options.ignoreWhitespace;
  smartAlignment = options.smartAlignment;
  showInvisible = options.showInvisible;
  normalizeLineEnds = options.normalizeLineEnds;
  collapseIdentical = options.collapseIdentical;
  wordWrap = options.wordWrap;
  prettyPrint = options.prettyPrint;
  syncScroll = options.syncScroll;
}

DiffViewerOptions NWayDiffViewerDialog::CurrentViewerOptions() const {
  return {ignoreEmptyLines, ignoreWhitespace, smartAlignment, showInvisible, normalizeLineEnds,
          collapseIdentical, wordWrap,         prettyPrint,    syncScroll};
}

void NWayDiffViewerDialog::SaveOptions() { SaveDiffViewerOptions(SettingsStore::Instance(), CurrentViewerOptions()); }

void NWayDiffViewerDialog::BindOptionHandlers() {
  // Boxes whose option changes the comparison.
  for (auto [box, member] : {std::pair{ignoreEmptyLinesCheck, &ignoreEmptyLines},
                             std::pair{ignoreWhitespaceCheck, &ignoreWhitespace},
                             std::pair{smartAlignmentCheck, &smartAlignment},
                             std::pair{showInvisibleCheck, &showInvisible},
                             std::pair{normalizeLineEndsCheck, &normalizeLineEnds},
                             std::pair{collapseIdenticalCheck, &collapseIdentical}}) {
    box->Bind(wxEVT_CHECKBOX, [this, member = member](wxCommandEvent& event) {
      *member = event.IsChecked();
      SaveOptions();
      RunComparison();
      if (mergeShown) UpdateMergePane();
    });
  }
  syncScrollCheck->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
    syncScroll = event.IsChecked();
    SaveOptions();
  });
  wordWrapCheck->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
    wordWrap = event.IsChecked();
    SaveOptions();
    for (SourcePane& pane : sourcePanes)
      if (pane.text != nullptr) SetWrap(pane.text, wordWrap);
    if (mergeText != nullptr) SetWrap(mergeText, wordWrap);
    Layout();
    Refresh();
  });
  prettyPrintCheck->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
    prettyPrint = event.IsChecked();
    SaveOptions();
    if (!prettyPrint && statusLabel != nullptr) statusLabel->SetLabel(wxString());
    RefreshView();
  });
}

}  // namespace Tarnwell
