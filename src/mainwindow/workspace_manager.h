#pragma once
#include <string>
#include <vector>

#include "mainwindow/session_tab.h"

class wxAuiNotebook;
class wxWindow;

namespace Tarnwell {

// The session tabs of the main window: one SessionTab record and one notebook page per tab, in
// the same order. The page is a placeholder; the window's own controls show the active tab.
class WorkspaceManager {
 public:
  // Makes the tab strip as a child of parent; Notebook() is the control to lay out.
  explicit WorkspaceManager(wxWindow* parent);

  wxAuiNotebook* Notebook() const { return notebook; }

  // Adds a tab named name (NextTabName() when empty), selects it and returns its index.
  int AddTab(const std::string& name);

  // The selected tab's index, -1 when there is none.
  int GetActiveIndex() const;

  // The tab at index; null outside the tabs.
  SessionTab* GetTab(int index);

  // "Session " and the number of tabs plus one.
  std::string NextTabName() const;

  // The page of a new tab: a short hint in the middle of an empty panel.
  static wxWindow* CreatePlaceholderPage(wxAuiNotebook* notebook, int index);

 private:
  wxAuiNotebook* notebook = nullptr;
  std::vector<SessionTab> tabs;
};

}  // namespace Tarnwell
