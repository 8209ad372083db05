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

  int TabCount() const { return static_cast<int>(tabs.size()); }

  // Closes the tab at index and its page. A modified tab asks first whether to save it (Yes
  // saves, No discards, Cancel keeps it). False when the tab stays open: a bad index, Cancel,
  // or a save that did not happen.
  bool CloseTab(int index);

  // Renames the selected tab and its caption; nothing when no tab is selected.
  void RenameActiveTab(const std::string& name);

  // Writes the tab's session file: to its filePath, or to a file the user picks first (which
  // becomes its filePath). True, the tab no longer modified, when the file was written.
  bool SaveTab(int index);

  // The page of a new tab: a short hint in the middle of an empty panel.
  static wxWindow* CreatePlaceholderPage(wxAuiNotebook* notebook, int index);

 private:
  wxAuiNotebook* notebook = nullptr;
  std::vector<SessionTab> tabs;
};

}  // namespace Tarnwell
