#pragma once
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <vector>

#include "dialogs/directory_input_panel.h"
#include "gui_support/gui_test.h"

namespace Tarnwell::GuiTest {

// The controls of one row of the source input panel as a user finds them: the first line's
// label, kind, path box and two buttons, and the branch line under it.
struct RowView {
  wxPanel* line = nullptr;
  wxStaticText* label = nullptr;
  wxChoice* type = nullptr;
  wxComboBox* path = nullptr;
  wxButton* browse = nullptr;
  wxButton* remove = nullptr;
  wxPanel* branchLine = nullptr;
  wxChoice* branch = nullptr;
  wxButton* refresh = nullptr;
};

// The rows in the order the panel's sizer shows them: each first line followed by its branch line.
inline std::vector<RowView> RowsOf(wxWindow* panel) {
  std::vector<RowView> rows;
  wxSizerItemList& items = panel->GetSizer()->GetChildren();
  for (size_t i = 0; i + 1 < items.size(); i += 2) {
    RowView row;
    row.line = wxDynamicCast(items[i]->GetWindow(), wxPanel);
    row.branchLine = wxDynamicCast(items[i + 1]->GetWindow(), wxPanel);
    wxWindowList& controls = row.line->GetChildren();
    row.label = wxDynamicCast(controls[0], wxStaticText);
    row.type = wxDynamicCast(controls[1], wxChoice);
    row.path = wxDynamicCast(controls[2], wxComboBox);
    row.browse = wxDynamicCast(controls[3], wxButton);
    row.remove = wxDynamicCast(controls[4], wxButton);
    row.branch = wxDynamicCast(row.branchLine->GetChildren()[1], wxChoice);
    row.refresh = wxDynamicCast(row.branchLine->GetChildren()[2], wxButton);
    rows.push_back(row);
  }
  return rows;
}

// The user picks a kind in a row's type choice.
inline void ChooseKind(const RowView& row, SourceKind kind) {
  row.type->SetSelection(static_cast<int>(kind));
  SendChoice(row.type, static_cast<int>(kind));
}

// A shown frame holding a source input panel inside a "mainPanel", as the main window does.
struct PanelFrame {
  PanelFrame(const AdminPolicy& policy, RecentPaths& recent) {
    frame = new wxFrame(nullptr, wxID_ANY, wxS("Sources"), wxDefaultPosition, wxSize(900, 300));
    auto* mainPanel =
        new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxS("mainPanel"));
    panel = new DirectoryInputPanel(mainPanel, policy, recent);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 0, wxEXPAND | wxALL, 8);
    mainPanel->SetSizer(sizer);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(mainPanel, 1, wxEXPAND);
    frame->SetSizer(frameSizer);
    frame->Show();
    Pump();
  }
  ~PanelFrame() {
    frame->Destroy();
    Pump();
  }
  PanelFrame(const PanelFrame&) = delete;
  PanelFrame& operator=(const PanelFrame&) = delete;

  wxFrame* frame = nullptr;
  DirectoryInputPanel* panel = nullptr;
};

}  // namespace Tarnwell::GuiTest
