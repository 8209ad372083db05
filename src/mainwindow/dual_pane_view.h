#pragma once
#include <wx/panel.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/model/dual_pane_actions.h"
#include "mainwindow/model/dual_pane_rows.h"

class wxMenu;
class wxPaintEvent;
class wxToolBar;

namespace Tarnwell {

class FileListPane;
class Launcher;

// The dual-pane browser's file view: a toolbar ("Copy →", "← Copy", "Differences Only") above two
// file list panes, source 1 on the left and source 2 on the right, with a narrow column of status
// marks between them. It knows nothing of the main window: the owner gives it rows and the
// places copies may go, and opens file pairs through onDiffRequested.
class DualPaneView : public wxPanel {
 public:
  // Null launcher: the desktop's xdg-open.
  DualPaneView(wxWindow* parent, wxWindowID id, std::shared_ptr<Launcher> launcher = nullptr);
  ~DualPaneView() override;

  // Replaces the rows, the pane titles and the copy destinations, then refreshes both panes and
  // the status column. A side without a destination takes no copies, and with no rows neither
  // copy tool is enabled.
  void SetRows(std::vector<DualPaneRow> rows, const std::string& leftRoot, const std::string& rightRoot,
               DualPaneCopyTargets targets = {});

  // The copy tools' actions on the selected entry of the left ("Copy →") or right ("← Copy")
  // pane; the comparison toolbar's copy buttons use them too.
  void CopyFromLeft();
  void CopyFromRight();

  const std::vector<DualPaneRow>& Rows() const { return rows; }
  // The marks the status column shows, top to bottom.
  const std::vector<StatusMark>& StatusMarks() const { return marks; }
  bool DifferencesOnly() const { return differencesOnly; }

  // The pair of a row to compare: (left path, right path, relative path).
  std::function<void(const std::string&, const std::string&, const std::string&)> onDiffRequested;
  // Shows a context menu and returns the chosen entry's id, or wxID_NONE; by default the
  // toolkit's pop-up at the mouse, which sends no command on to the parent windows.
  std::function<int(wxMenu&)> popupMenu;

 private:
  wxToolBar* BuildToolbar();
  void OnCopyFromLeft(wxCommandEvent& event);
  void OnCopyFromRight(wxCommandEvent& event);
  void OnDifferencesOnly(wxCommandEvent& event);
  void RefreshPanes();
  void RebuildStatusColumn();
  // Draws the marks that begin inside the column: one painted column instead of a label per row,
  // since a window per row makes each new one cost a walk over all its siblings.
  void OnPaintStatus(wxPaintEvent& event);
  void EnableCopyTools();
  // The row of an entry of a side's pane, or null when the index names no entry.
  const DualPaneRow* RowOfEntry(int index, DualPaneSide side) const;
  void OpenEntry(int index, DualPaneSide side);
  void ShowContextMenu(int index, DualPaneSide side);
  // Copies row's file of side `from` into the other side and reports the outcome.
  void CopyRow(const DualPaneRow& row, DualPaneSide from);
  void CopyAndReport(const std::string& source, const std::string& destination);
  void CopySelected(DualPaneSide from);

  FileListPane* leftPane = nullptr;
  FileListPane* rightPane = nullptr;
  wxPanel* statusPanel = nullptr;
  std::vector<StatusMark> marks;
  wxToolBar* toolbar = nullptr;
  std::vector<DualPaneRow> rows;
  std::string leftRoot;
  std::string rightRoot;
  bool differencesOnly = false;
  DualPaneCopyTargets targets;
  DualPaneRowLookup lookup;
  std::shared_ptr<Launcher> launcher;
  // The tools' ids, of their own, so no tool click can be taken for a main window command.
  const int copyFromLeftId;
  const int copyFromRightId;
  const int differencesOnlyId;
};

}  // namespace Tarnwell
