// The totals of the last run and the choice of the results view's optional columns.
#include <wx/checkbox.h>
#include <wx/dataview.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "mainwindow/main_frame.h"
#include "mainwindow/model/column_visibility.h"
#include "mainwindow/model/compare_info.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

// The column dialog, starting from switches; true with the new choice on OK.
bool AskColumnSwitches(wxWindow* parent, ColumnSwitches& switches) {
  // The dialog lives on the stack and owns every control below. This is why the check box pointers
  // can still be read after ShowModal returns. It has no resize border, so its size comes only
  // from the sizer fit.
  wxDialog dialog(parent, wxID_ANY, ToWx(kCustomiseColumnsTitle), wxDefaultPosition, wxDefaultSize,
                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(&dialog, wxID_ANY, ToWx(kCustomiseColumnsText)), 0, wxALL, dialog.FromDIP(10));
  auto* boxes = new wxBoxSizer(wxVERTICAL);
  // Captures the dialog and the boxes sizer by reference. It returns each new box so its value can
  // be read back once the dialog closes.
  auto addBox = [&](const wxString& label, bool value) {
    auto* box = new wxCheckBox(&dialog, wxID_ANY, label);
    box->SetValue(value);
    boxes->Add(box, 0, wxBOTTOM, dialog.FromDIP(6));
    return box;
  };
  wxCheckBox* status = addBox(wxS("Status"), switches.status);
  wxCheckBox* actions = addBox(wxS("Actions (sync arrow)"), switches.actions);
  wxCheckBox* sizes = addBox(wxS("Size (per source)"), switches.sizes);
  wxCheckBox* modified = addBox(wxS("Modified date (per source)"), switches.modified);
  sizer->Add(boxes, 0, wxLEFT | wxRIGHT | wxBOTTOM, dialog.FromDIP(14));
  sizer->Add(new wxStaticLine(&dialog), 0, wxEXPAND | wxLEFT | wxRIGHT, dialog.FromDIP(10));
  sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, dialog.FromDIP(10));
  // Only the width is fixed, at 280 DIP; -1 leaves the height to the fitted contents.
  sizer->SetMinSize(dialog.FromDIP(wxSize(280, -1)));
  dialog.SetSizerAndFit(sizer);
  // On Cancel the caller's switches are left exactly as they came in.
  if (dialog.ShowModal() != wxID_OK) return false;
  // The aggregate order must match ColumnSwitches: status, actions, sizes, modified. The callers
  // below build it in the same order.
  switches = {status->GetValue(), actions->GetValue(), sizes->GetValue(), modified->GetValue()};
  return true;
}

}  // namespace

void MainFrame::OnCompareInfo(wxCommandEvent&) {
  // With no rows from a run there is nothing to total, so only a notice is shown. That box has no
  // parent window.
  if (allResults.empty()) {
    wxMessageBox(ToWx(kNoCompareInfoText), ToWx(kCompareInfoTitle), wxOK | wxICON_INFORMATION);
    return;
  }
  wxMessageBox(ToWx(CompareInfoText(allResults, lastSources.size(), lastRunSeconds)), ToWx(kCompareInfoTitle),
               wxOK | wxICON_INFORMATION, this);
}

// The four show flags are written only on OK, and only then are the columns updated.
void MainFrame::OnCustomiseColumns(wxCommandEvent&) {
  ColumnSwitches switches{showStatusColumn, showActionsColumn, showSizeColumns, showModifiedColumns};
  if (!AskColumnSwitches(this, switches)) return;
  showStatusColumn = switches.status;
  showActionsColumn = switches.actions;
  showSizeColumns = switches.sizes;
  showModifiedColumns = switches.modified;
  ApplyColumnVisibility();
}

void MainFrame::ApplyColumnVisibility() {
  // Before the results view exists nothing is applied. The flags are already stored, so a later
  // call applies them.
  if (resultsView == nullptr) return;
  const ColumnSwitches switches{showStatusColumn, showActionsColumn, showSizeColumns, showModifiedColumns};
  for (unsigned i = 0; i < resultsView->GetColumnCount(); ++i) {
    wxDataViewColumn* column = resultsView->GetColumn(i);
    // A column for which ColumnHidden gives no value keeps its current visibility; only columns it
    // answers for are shown or hidden.
    const std::optional<bool> hidden = ColumnHidden(i, switches);
    if (column != nullptr && hidden) column->SetHidden(*hidden);
  }
}

}  // namespace Tarnwell
