#include "mainwindow/workspace_manager.h"

#include <wx/aui/auibook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/gui/text_edge.h"

namespace Tarnwell {

WorkspaceManager::WorkspaceManager(wxWindow* parent)
    : notebook(new wxAuiNotebook(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS)) {}

int WorkspaceManager::AddTab(const std::string& name) {
  SessionTab tab;
  tab.name = name.empty() ? NextTabName() : name;
  tabs.push_back(tab);
  int index = static_cast<int>(tabs.size()) - 1;
  notebook->AddPage(CreatePlaceholderPage(notebook, index), ToWx(tab.name), true);
  return index;
}

int WorkspaceManager::GetActiveIndex() const { return notebook->GetSelection(); }

SessionTab* WorkspaceManager::GetTab(int index) {
  if (index < 0 || index >= static_cast<int>(tabs.size())) return nullptr;
  return &tabs[index];
}

std::string WorkspaceManager::NextTabName() const { return "Session " + std::to_string(tabs.size() + 1); }

wxWindow* WorkspaceManager::CreatePlaceholderPage(wxAuiNotebook* notebook, int) {
  auto* page = new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
                           wxS("panel"));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->AddStretchSpacer();
  sizer->Add(new wxStaticText(page, wxID_ANY, wxS("Set sources and run a comparison to populate this session.")), 0,
             wxALIGN_CENTER | wxALL, 20);
  sizer->AddStretchSpacer();
  page->SetSizer(sizer);
  return page;
}

}  // namespace Tarnwell
