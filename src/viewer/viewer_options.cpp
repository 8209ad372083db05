// The viewer's nine options: read when the window opens, written whenever a box changes.
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/gui/pane_wrap.h"
#include "platform/settings_store.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {

// Unreadable panes always wrap, even when word wrap is off.
bool NWayDiffViewerDialog::WrapsPane(const SourcePane& pane) const {
  return options.wordWrap || pane.fileState == PaneFileState::Unreadable;
}

void NWayDiffViewerDialog::SaveOptions() { SaveDiffViewerOptions(SettingsStore::Instance(), options); }

// Each of these six boxes writes its own member of options, saves the options and refreshes the
// view.
void NWayDiffViewerDialog::BindOptionHandlers() {
  // Boxes whose option changes the comparison.
  for (auto [box, member] : {std::pair{ignoreEmptyLinesCheck, &options.ignoreEmptyLines},
                             std::pair{ignoreWhitespaceCheck, &options.ignoreWhitespace},
                             std::pair{smartAlignmentCheck, &options.smartAlignment},
                             std::pair{showInvisibleCheck, &options.showInvisible},
                             std::pair{normalizeLineEndsCheck, &options.normalizeLineEnds},
                             std::pair{collapseIdenticalCheck, &options.collapseIdentical}}) {
    // The init-capture copies the structured binding's pointer into the lambda, because a
    // structured binding cannot itself be captured before C++20.
    box->Bind(wxEVT_CHECKBOX, [this, member = member](wxCommandEvent& event) {
      *member = event.IsChecked();
      SaveOptions();
      RefreshView();  // the Hex view stays a hex view
    });
  }
  // Synchronised scrolling needs only saving, because every scroll handler reads
  // options.syncScroll when its event arrives.
  syncScrollCheck->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
    options.syncScroll = event.IsChecked();
    SaveOptions();
  });
  // The source panes wrap according to WrapsPane, while the merge pane follows only the option.
  wordWrapCheck->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
    options.wordWrap = event.IsChecked();
    SaveOptions();
    for (SourcePane& pane : sourcePanes)
      if (pane.text != nullptr) SetWrap(pane.text, WrapsPane(pane));
    if (mergeText != nullptr) SetWrap(mergeText, options.wordWrap);
    Layout();
    Refresh();
  });
  prettyPrintCheck->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
    options.prettyPrint = event.IsChecked();
    SaveOptions();
    // Switching pretty print off clears the status label before the view refreshes.
    if (!options.prettyPrint && statusLabel != nullptr) statusLabel->SetLabel(wxString());
    RefreshView();
  });
}

}  // namespace Tarnwell
