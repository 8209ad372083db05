/*
 * Keeps the main window's session tabs as a vector of SessionTab records that parallels the
 * notebook's pages, so an index names both a record and a page. AddTab appends to both, and
 * CloseTab removes from both after offering to save a modified tab. SaveTab writes the tab's
 * session file, asking for a path the first time. The active tab is the notebook's selection, so
 * every path through this class has to keep the two sequences in the same order.
 */
#include "mainwindow/workspace_manager.h"

#include <wx/aui/auibook.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "mainwindow/model/session_tab_file.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

WorkspaceManager::WorkspaceManager(wxWindow* parent)
    : notebook(new wxAuiNotebook(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS)) {}

int WorkspaceManager::AddTab(const std::string& name) {
  SessionTab tab;
  // The default name counts the existing tabs: with 2 tabs it is "Session 3". After a close, names
  // can repeat.
  tab.name = name.empty() ? NextTabName() : name;
  tabs.push_back(tab);
  int index = static_cast<int>(tabs.size()) - 1;
  // The page is added after the record, at the same index, and is selected.
  notebook->AddPage(CreatePlaceholderPage(notebook, index), ToWx(tab.name), true);
  return index;
}

int WorkspaceManager::GetActiveIndex() const { return notebook->GetSelection(); }

SessionTab* WorkspaceManager::GetTab(int index) {
  if (index < 0 || index >= static_cast<int>(tabs.size())) return nullptr;
  return &tabs[index];
}

std::string WorkspaceManager::NextTabName() const { return "Session " + std::to_string(tabs.size() + 1); }

bool WorkspaceManager::CloseTab(int index) {
  const SessionTab* tab = GetTab(index);
  if (tab == nullptr) return false;
  if (tab->modified) {
    const int answer = wxMessageBox(ToWx(UnsavedSessionTabText(tab->name)), ToWx(kCloseSessionTitle),
                                    wxYES_NO | wxCANCEL | wxICON_QUESTION);
    if (answer == wxCANCEL) return false;
    // Yes followed by a save that fails or is cancelled keeps the tab open.
    if (answer == wxYES && !SaveTab(index)) return false;
  }
  // The page and the record are removed at the same index, so the two sequences stay parallel.
  notebook->DeletePage(static_cast<size_t>(index));
  tabs.erase(tabs.begin() + index);
  return true;
}

void WorkspaceManager::RenameActiveTab(const std::string& name) {
  SessionTab* tab = GetTab(GetActiveIndex());
  if (tab == nullptr) return;
  tab->name = name;
  notebook->SetPageText(static_cast<size_t>(GetActiveIndex()), ToWx(name));
}

bool WorkspaceManager::SaveTab(int index) {
  SessionTab* tab = GetTab(index);
  if (tab == nullptr) return false;
  // The first save asks for a path; cancelling leaves filePath empty and returns false.
  if (tab->filePath.empty()) {
    wxFileDialog dialog(notebook, ToWx(kSaveSessionTabMessage), wxString(), ToWx(tab->name + kSessionTabExtension),
                        ToWx(kSessionTabWildcard), wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition,
                        wxDefaultSize, wxS("filedlg"));
    if (dialog.ShowModal() != wxID_OK) return false;
    tab->filePath = FromWx(dialog.GetPath());
  }
  // Only the tab's name and sources are passed to the file writer.
  if (!WriteSessionTabFile(tab->filePath, tab->name, tab->sources)) {
    wxMessageBox(ToWx(SessionTabNotSavedText(tab->filePath)), ToWx(kSaveSessionTabMessage), wxOK | wxICON_ERROR);
    return false;
  }
  tab->modified = false;
  // The caption is set back to the plain name once the tab is saved.
  notebook->SetPageText(static_cast<size_t>(index), ToWx(tab->name));
  return true;
}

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
