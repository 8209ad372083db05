#pragma once
#include <wx/panel.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/model/file_browser_queue.h"

class wxChoice;
class wxGenericDirCtrl;
class wxListCtrl;
class wxTreeEvent;

namespace Tarnwell {

class Launcher;

// A browser of local folders, in one directory tree or two side by side, that collects files
// and folders into a comparison queue and hands the queue, or one file, to its owner through
// compareCallback and findSimilarCallback; it compares nothing itself. Double-clicking a tree
// item queues it; its context menu queues it, compares it with a chosen item, hands a file to
// the similar-file search or opens its folder in the file manager. Each tree is created the
// first time its view is shown. User-interface thread only; the callbacks run inside the
// handler.
class FileBrowserPanel : public wxPanel {
 public:
  // A panel showing the single tree; launcher opens folders (the desktop's opener when null).
  explicit FileBrowserPanel(wxWindow* parent, std::shared_ptr<Launcher> launcher = nullptr);

  // Queue operations; both queue lists follow. AddToQueue does nothing for a queued path.
  void AddToQueue(const std::string& path, bool isDirectory);
  void ClearQueue();
  void RemoveFromQueue(int index);
  void RefreshQueueLists();
  const std::vector<QueueItem>& Queue() const { return queue.Items(); }

  // 0 the single tree, 1 the two trees, 2 the queue page; any other value hides every page.
  void SetViewMode(int mode);
  int ViewMode() const { return viewMode; }
  void CreateSingleTree();
  void CreateDualTrees();
  // Opens the context menu of path at point (in this panel's coordinates).
  void ShowContextMenu(const std::string& path, bool isDirectory, const wxPoint& point);

  // What the owner does with the queue, and with one file's path; either may be left empty.
  std::function<void(const std::vector<QueueItem>&)> compareCallback;
  std::function<void(const std::string&)> findSimilarCallback;

  // The controls, for the owner's layout and for tests (null until created).
  wxChoice* viewModeChoice = nullptr;
  wxWindow* singleTreePage = nullptr;
  wxGenericDirCtrl* singleTree = nullptr;
  wxListCtrl* queueList = nullptr;
  wxWindow* dualTreePage = nullptr;
  wxGenericDirCtrl* leftTree = nullptr;
  wxGenericDirCtrl* rightTree = nullptr;
  wxWindow* thirdPage = nullptr;
  wxListCtrl* secondQueueList = nullptr;

 private:
  wxGenericDirCtrl* CreateTree(wxWindow* host, std::string_view filter);
  // The tree's path of the event's item, else of its selection.
  static std::string PathOfEvent(wxGenericDirCtrl* tree, const wxTreeEvent& event);
  void QueueActivated(wxGenericDirCtrl* tree, wxTreeEvent& event);
  void OpenContextMenu(wxGenericDirCtrl* tree, wxTreeEvent& event);
  static void ShowNotice(const BrowserNotice& notice);

  void OnViewModeChoice(wxCommandEvent& event);
  void OnCompareQueue(wxCommandEvent& event);
  void OnFindSimilar(wxCommandEvent& event);
  void OnClearQueue(wxCommandEvent& event);
  void OnRemoveSelected(wxCommandEvent& event);
  void OnMenuAddToQueue(wxCommandEvent& event);
  void OnMenuCompareWith(wxCommandEvent& event);
  void OnMenuFindSimilar(wxCommandEvent& event);
  void OnMenuOpenInExplorer(wxCommandEvent& event);
  void OnSingleTreeActivated(wxTreeEvent& event);
  void OnLeftTreeActivated(wxTreeEvent& event);
  void OnRightTreeActivated(wxTreeEvent& event);
  void OnSingleTreeRightClick(wxTreeEvent& event);
  void OnDualTreeRightClick(wxTreeEvent& event);

  int viewMode = -1;
  FileBrowserQueue queue;
  bool singleTreeCreated = false;
  bool dualTreesCreated = false;
  wxWindow* singleTreeHost = nullptr;
  wxWindow* leftTreeHost = nullptr;
  wxWindow* rightTreeHost = nullptr;
  std::string contextPath;  // the item the context menu was last opened for
  bool contextIsDirectory = false;
  std::shared_ptr<Launcher> launcher;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
