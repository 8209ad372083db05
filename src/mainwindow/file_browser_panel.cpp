/*
 * Shows a file browser with three switchable views, a single tree, two trees side by side, or a
 * second copy of the queue list, above a comparison queue list and its buttons. Activating a tree
 * item queues it. Right-clicking one opens a context menu, and the item's path and kind are kept
 * in contextPath and contextIsDirectory for the menu command that follows. The queue model holds
 * the items, and every change it accepts refills both queue lists from it. Compare and
 * find-similar requests go out through compareCallback and findSimilarCallback once the queue
 * passes its checks, and the trees are built only when their view is first chosen.
 */
#include "mainwindow/file_browser_panel.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dirctrl.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include "mainwindow/model/breadcrumb_path.h"
#include "platform/gui/text_edge.h"
#include "platform/launcher.h"
#include "platform/file_dialog_wildcard.h"

namespace Tarnwell {
namespace {

// A report-mode list with Name and Type columns, used for both the main queue list and the one in
// the Queue view.
wxListCtrl* MakeQueueList(wxWindow* parent) {
  auto* list = new wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
  list->AppendColumn(wxS("Name"), wxLIST_FORMAT_LEFT, parent->FromDIP(240));
  list->AppendColumn(wxS("Type"), wxLIST_FORMAT_LEFT, parent->FromDIP(80));
  return list;
}

// The list is rebuilt from scratch, and a null list is skipped; row i shows item i's name, and
// Folder or File from its isDirectory flag.
void FillQueueList(wxListCtrl* list, const std::vector<QueueItem>& queue) {
  if (list == nullptr) return;
  list->DeleteAllItems();
  for (size_t i = 0; i < queue.size(); ++i) {
    const long row = list->InsertItem(static_cast<long>(i), ToWx(queue[i].name));
    list->SetItem(row, 1, queue[i].isDirectory ? wxS("Folder") : wxS("File"));
  }
}

// An empty panel that CreateTree later fills with a directory control and its own sizer.
wxWindow* MakeTreeHost(wxWindow* parent) { return new wxPanel(parent); }

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(FileBrowserPanel, wxPanel)
  EVT_CHOICE(kIdBrowserViewMode, FileBrowserPanel::OnViewModeChoice)
  EVT_BUTTON(kIdBrowserCompareQueue, FileBrowserPanel::OnCompareQueue)
  EVT_BUTTON(kIdBrowserFindSimilar, FileBrowserPanel::OnFindSimilar)
  EVT_BUTTON(kIdBrowserClearQueue, FileBrowserPanel::OnClearQueue)
  EVT_BUTTON(kIdBrowserRemoveSelected, FileBrowserPanel::OnRemoveSelected)
  EVT_MENU(kIdBrowserMenuAddToQueue, FileBrowserPanel::OnMenuAddToQueue)
  EVT_MENU(kIdBrowserMenuCompareWith, FileBrowserPanel::OnMenuCompareWith)
  EVT_MENU(kIdBrowserMenuFindSimilar, FileBrowserPanel::OnMenuFindSimilar)
  EVT_MENU(kIdBrowserMenuOpenFolder, FileBrowserPanel::OnMenuOpenInExplorer)
wxEND_EVENT_TABLE()
// clang-format on

FileBrowserPanel::FileBrowserPanel(wxWindow* parent, std::shared_ptr<Launcher> opener)
    : wxPanel(parent), launcher(opener ? std::move(opener) : std::make_shared<XdgOpenLauncher>()) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  auto* modeRow = new wxBoxSizer(wxHORIZONTAL);
  modeRow->Add(new wxStaticText(this, wxID_ANY, wxS("View:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  const wxString modes[] = {wxS("Single Tree"), wxS("Two Trees"), wxS("Queue")};
  // The choice's positions 0, 1 and 2 are the view modes that SetViewMode takes.
  viewModeChoice = new wxChoice(this, kIdBrowserViewMode, wxDefaultPosition, wxDefaultSize, 3, modes);
  modeRow->Add(viewModeChoice, 0, wxALIGN_CENTER_VERTICAL);
  modeRow->AddStretchSpacer();
  modeRow->Add(new wxStaticText(this, wxID_ANY, wxS("Double-click to queue an item; right-click for more.")), 0,
               wxALIGN_CENTER_VERTICAL);
  sizer->Add(modeRow, 0, wxEXPAND | wxALL, 6);

  singleTreePage = new wxPanel(this);
  auto* singleSizer = new wxBoxSizer(wxVERTICAL);
  singleTreeHost = MakeTreeHost(singleTreePage);
  singleSizer->Add(singleTreeHost, 1, wxEXPAND);
  singleTreePage->SetSizer(singleSizer);
  // All three pages get a proportion of 3, and since only one is shown at a time, it takes the
  // space above the queue list.
  sizer->Add(singleTreePage, 3, wxEXPAND | wxLEFT | wxRIGHT, 6);

  dualTreePage = new wxPanel(this);
  auto* dualSizer = new wxBoxSizer(wxHORIZONTAL);
  leftTreeHost = MakeTreeHost(dualTreePage);
  rightTreeHost = MakeTreeHost(dualTreePage);
  dualSizer->Add(leftTreeHost, 1, wxEXPAND | wxRIGHT, 3);
  dualSizer->Add(rightTreeHost, 1, wxEXPAND | wxLEFT, 3);
  dualTreePage->SetSizer(dualSizer);
  sizer->Add(dualTreePage, 3, wxEXPAND | wxLEFT | wxRIGHT, 6);

  thirdPage = new wxPanel(this);
  auto* thirdSizer = new wxBoxSizer(wxVERTICAL);
  secondQueueList = MakeQueueList(thirdPage);
  thirdSizer->Add(secondQueueList, 1, wxEXPAND);
  thirdPage->SetSizer(thirdSizer);
  sizer->Add(thirdPage, 3, wxEXPAND | wxLEFT | wxRIGHT, 6);

  sizer->Add(new wxStaticText(this, wxID_ANY, wxS("Comparison Queue")), 0, wxLEFT | wxTOP, 6);
  queueList = MakeQueueList(this);
  sizer->Add(queueList, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, kIdBrowserCompareQueue, wxS("Compare Queue")), 0, wxRIGHT, 4);
  buttons->Add(new wxButton(this, kIdBrowserFindSimilar, wxS("Find Similar")), 0, wxRIGHT, 4);
  buttons->Add(new wxButton(this, kIdBrowserRemoveSelected, wxS("Remove Selected")), 0, wxRIGHT, 4);
  buttons->Add(new wxButton(this, kIdBrowserClearQueue, wxS("Clear Queue")), 0);
  sizer->Add(buttons, 0, wxALL, 6);
  SetSizer(sizer);

  // The panel starts in the single-tree view. SetSelection sends no choice event, so SetViewMode
  // is called directly.
  viewModeChoice->SetSelection(0);
  SetViewMode(0);
}

void FileBrowserPanel::AddToQueue(const std::string& path, bool isDirectory) {
  // The lists are refilled only when Add reports that the item was taken.
  if (queue.Add(path, isDirectory)) RefreshQueueLists();
}

void FileBrowserPanel::ClearQueue() {
  queue.Clear();
  RefreshQueueLists();
}

void FileBrowserPanel::RemoveFromQueue(int index) {
  // Remove reports whether the index named an item; when it did not, nothing is refilled.
  if (queue.Remove(index)) RefreshQueueLists();
}

void FileBrowserPanel::RefreshQueueLists() {
  FillQueueList(queueList, queue.Items());
  // Both lists show the same queue, so each change refills both.
  FillQueueList(secondQueueList, queue.Items());
}

void FileBrowserPanel::SetViewMode(int mode) {
  viewMode = mode;
  // Every page is hidden first, so at most one stays shown; a mode other than 0, 1 or 2 leaves all
  // three hidden.
  for (wxWindow* page : {singleTreePage, dualTreePage, thirdPage})
    if (page) page->Hide();
  if (mode == 0 && singleTreePage) {
    // The tree is built only on the first switch to this view, and later switches reuse it.
    CreateSingleTree();
    singleTreePage->Show();
  } else if (mode == 1 && dualTreePage) {
    CreateDualTrees();
    dualTreePage->Show();
  } else if (mode == 2 && thirdPage) {
    thirdPage->Show();
  }
  Layout();
}

wxGenericDirCtrl* FileBrowserPanel::CreateTree(wxWindow* host, std::string_view filter) {
  // The control is rooted at "/" with its filter choice shown, filter being the wildcard text it
  // offers. Each call gives the host a new sizer, so a host holds one tree.
  auto* tree = new wxGenericDirCtrl(host, wxID_ANY, wxS("/"), wxDefaultPosition, wxDefaultSize,
                                    wxDIRCTRL_SHOW_FILTERS | wxDIRCTRL_3D_INTERNAL, ToWx(filter), 0);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(tree, 1, wxEXPAND);
  host->SetSizer(sizer);
  host->Layout();
  return tree;
}

void FileBrowserPanel::CreateSingleTree() {
  // The flag keeps a second call from building another tree and binding its handlers twice.
  if (singleTreeCreated) return;
  singleTreeCreated = true;
  singleTree = CreateTree(singleTreeHost, kBrowserSingleTreeFilter);
  singleTree->GetTreeCtrl()->Bind(wxEVT_TREE_ITEM_ACTIVATED, &FileBrowserPanel::OnSingleTreeActivated, this);
  singleTree->GetTreeCtrl()->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &FileBrowserPanel::OnSingleTreeRightClick, this);
}

void FileBrowserPanel::CreateDualTrees() {
  if (dualTreesCreated) return;
  dualTreesCreated = true;
  leftTree = CreateTree(leftTreeHost, kBrowserDualTreeFilter);
  rightTree = CreateTree(rightTreeHost, kBrowserDualTreeFilter);
  leftTree->GetTreeCtrl()->Bind(wxEVT_TREE_ITEM_ACTIVATED, &FileBrowserPanel::OnLeftTreeActivated, this);
  rightTree->GetTreeCtrl()->Bind(wxEVT_TREE_ITEM_ACTIVATED, &FileBrowserPanel::OnRightTreeActivated, this);
  leftTree->GetTreeCtrl()->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &FileBrowserPanel::OnDualTreeRightClick, this);
  rightTree->GetTreeCtrl()->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &FileBrowserPanel::OnDualTreeRightClick, this);
}

std::string FileBrowserPanel::PathOfEvent(wxGenericDirCtrl* tree, const wxTreeEvent& event) {
  // The item clicked, which a right click does not always select.
  if (event.GetItem().IsOk()) return FromWx(tree->GetPath(event.GetItem()));
  // With no valid item, the control's current selection is used instead.
  return FromWx(tree->GetPath());
}

void FileBrowserPanel::QueueActivated(wxGenericDirCtrl* tree, wxTreeEvent& event) {
  const std::string path = PathOfEvent(tree, event);
  if (path.empty()) return;
  const bool isDirectory = IsExistingFolder(path);
  AddToQueue(path, isDirectory);
  if (isDirectory) event.Skip();  // the tree still expands or collapses the folder
}

void FileBrowserPanel::OnSingleTreeActivated(wxTreeEvent& event) { QueueActivated(singleTree, event); }
void FileBrowserPanel::OnLeftTreeActivated(wxTreeEvent& event) { QueueActivated(leftTree, event); }
void FileBrowserPanel::OnRightTreeActivated(wxTreeEvent& event) { QueueActivated(rightTree, event); }

void FileBrowserPanel::OpenContextMenu(wxGenericDirCtrl* tree, wxTreeEvent& event) {
  const std::string path = PathOfEvent(tree, event);
  if (path.empty()) return;
  wxWindow* inner = tree->GetTreeCtrl();
  // The event point is in the inner tree's coordinates; converting it through screen coordinates
  // gives a point in this panel for PopupMenu.
  ShowContextMenu(path, IsExistingFolder(path), ScreenToClient(inner->ClientToScreen(event.GetPoint())));
}

void FileBrowserPanel::OnSingleTreeRightClick(wxTreeEvent& event) { OpenContextMenu(singleTree, event); }

void FileBrowserPanel::OnDualTreeRightClick(wxTreeEvent& event) {
  // Both dual trees share this handler, so the event's source decides which control the path is
  // read from.
  if (leftTree && event.GetEventObject() == leftTree->GetTreeCtrl())
    OpenContextMenu(leftTree, event);
  else if (rightTree && event.GetEventObject() == rightTree->GetTreeCtrl())
    OpenContextMenu(rightTree, event);
}

void FileBrowserPanel::ShowContextMenu(const std::string& path, bool isDirectory, const wxPoint& point) {
  // The path and kind are stored for the menu handlers, which receive only the command id.
  contextPath = path;
  contextIsDirectory = isDirectory;
  wxMenu menu;
  for (const BrowserMenuEntry& entry : BrowserContextMenu(isDirectory)) {
    // A command of 0 marks a separator in the menu model.
    if (entry.command == 0)
      menu.AppendSeparator();
    else
      menu.Append(entry.command, ToWx(entry.label));
  }
  PopupMenu(&menu, point);
}

void FileBrowserPanel::ShowNotice(const BrowserNotice& notice) {
  wxMessageBox(ToWx(notice.message), ToWx(notice.caption), wxOK | wxICON_INFORMATION, nullptr);
}

void FileBrowserPanel::OnMenuAddToQueue(wxCommandEvent&) {
  if (!contextPath.empty()) AddToQueue(contextPath, contextIsDirectory);
}

void FileBrowserPanel::OnMenuCompareWith(wxCommandEvent&) {
  if (contextPath.empty()) return;
  // Each chooser starts in the folder above the context item.
  const wxString start = ToWx(GetParentPath(contextPath));
  std::string chosen;
  if (contextIsDirectory) {
    wxDirDialog chooser(this, ToWx(kBrowserFolderChooserMessage), start, wxDD_DEFAULT_STYLE);
    if (chooser.ShowModal() == wxID_OK) chosen = FromWx(chooser.GetPath());
  } else {
    // A file is paired with a file and a folder with a folder, because the chooser's kind follows
    // the context item.
    wxFileDialog chooser(this, ToWx(kBrowserFileChooserMessage), start, wxString(), ToWx(GtkFileDialogWildcard(kBrowserDualTreeFilter)),
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (chooser.ShowModal() == wxID_OK) chosen = FromWx(chooser.GetPath());
  }
  if (chosen.empty()) return;
  // The queue is cleared and then given the context item followed by the chosen one, and
  // compareCallback receives it right away without the queue checks.
  queue.Clear();
  queue.Add(contextPath, contextIsDirectory);
  queue.Add(chosen, contextIsDirectory);
  RefreshQueueLists();
  if (compareCallback) compareCallback(queue.Items());
}

void FileBrowserPanel::OnMenuFindSimilar(wxCommandEvent&) {
  // Find Similar acts on files only, so for a folder this does nothing.
  if (contextPath.empty() || contextIsDirectory) return;
  if (findSimilarCallback) findSimilarCallback(contextPath);
}

void FileBrowserPanel::OnMenuOpenInExplorer(wxCommandEvent&) {
  if (!contextPath.empty()) launcher->OpenFolder(FolderToOpen(contextPath, contextIsDirectory));
}

void FileBrowserPanel::OnCompareQueue(wxCommandEvent&) {
  // A queue that fails CompareQueueProblem's check shows a notice instead of reaching
  // compareCallback.
  if (const auto problem = CompareQueueProblem(queue.Items())) return ShowNotice(*problem);
  if (compareCallback) compareCallback(queue.Items());
}

void FileBrowserPanel::OnFindSimilar(wxCommandEvent&) {
  if (const auto problem = FindSimilarProblem(queue.Items())) return ShowNotice(*problem);
  // This is reached only when FindSimilarProblem found nothing, and only the first queued item's
  // path is passed on.
  if (findSimilarCallback) findSimilarCallback(queue.Items().front().path);
}

void FileBrowserPanel::OnClearQueue(wxCommandEvent&) { ClearQueue(); }

void FileBrowserPanel::OnRemoveSelected(wxCommandEvent&) {
  // Only the first selected row of the main list is removed. Its index equals the queue index
  // because FillQueueList inserts the items in order.
  const long selected = queueList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (selected >= 0) RemoveFromQueue(static_cast<int>(selected));
}

void FileBrowserPanel::OnViewModeChoice(wxCommandEvent& event) { SetViewMode(event.GetSelection()); }

}  // namespace Tarnwell
