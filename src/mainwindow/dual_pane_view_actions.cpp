// The dual-pane view's actions on a row: the copy tools, opening an entry, the context menu and
// the diff request.
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <filesystem>

#include "mainwindow/dual_pane_view.h"
#include "mainwindow/file_list_pane.h"
#include "platform/gui/text_edge.h"
#include "platform/launcher.h"

namespace Tarnwell {

// The tool handlers drop the event and share the path that the public CopyFromLeft and
// CopyFromRight use.
void DualPaneView::OnCopyFromLeft(wxCommandEvent&) { CopyFromLeft(); }

void DualPaneView::OnCopyFromRight(wxCommandEvent&) { CopyFromRight(); }

void DualPaneView::CopyFromLeft() { CopySelected(DualPaneSide::Left); }

void DualPaneView::CopyFromRight() { CopySelected(DualPaneSide::Right); }

// Copies the selected entry of side `from` into the other side, and stops with an information box
// when nothing is selected or the row has no file on that side.
void DualPaneView::CopySelected(DualPaneSide from) {
  const bool left = from == DualPaneSide::Left;
  if (!targets.Accepts(left ? DualPaneSide::Right : DualPaneSide::Left)) return;  // its tool is disabled
  const int index = (left ? leftPane : rightPane)->GetSelectedIndex();
  if (index == -1) {
    wxMessageBox(ToWx(left ? kSelectLeftFirstText : kSelectRightFirstText), ToWx(kDualPaneCopyTitle),
                 wxOK | wxICON_INFORMATION, this);
    return;
  }
  // An index with no matching row ends quietly, with no message.
  const DualPaneRow* row = RowOfEntry(index, from);
  if (row == nullptr) return;
  // A row can lack a file on one side, and copying from that side is refused.
  if ((left ? row->leftPath : row->rightPath).empty()) {
    wxMessageBox(ToWx(left ? kNoLeftFileText : kNoRightFileText), ToWx(kDualPaneCopyTitle),
                 wxOK | wxICON_INFORMATION, this);
    return;
  }
  CopyRow(*row, from);
}

void DualPaneView::CopyRow(const DualPaneRow& row, DualPaneSide from) {
  const bool left = from == DualPaneSide::Left;
  const DualPaneSide to = left ? DualPaneSide::Right : DualPaneSide::Left;
  // The source is the row's path on the `from` side, and DualPaneCopyDestination works out where
  // it lands on the other side from the row and the targets.
  CopyAndReport(left ? row.leftPath : row.rightPath, DualPaneCopyDestination(row, to, targets));
}

void DualPaneView::CopyAndReport(const std::string& source, const std::string& destination) {
  // This is passed to CopyDualPaneFile, which can call it to ask before replacing a file; only a
  // Yes answer counts as consent.
  auto confirm = [&] {
    return wxMessageBox(ToWx(DualPaneReplaceQuestion(source, destination)), ToWx(kDualPaneReplaceTitle),
                        wxYES_NO | wxICON_WARNING, this) == wxYES;
  };
  // Copied and Failed each report in a message box, while Declined shows nothing.
  switch (CopyDualPaneFile(source, destination, confirm)) {
    case DualPaneCopyOutcome::Copied:
      wxMessageBox(ToWx(DualPaneCopyCompleteText(source, destination)), ToWx(kDualPaneCopyCompleteTitle), wxOK | wxICON_INFORMATION,
                   this);
      break;
    case DualPaneCopyOutcome::Failed:
      wxMessageBox(ToWx(DualPaneCopyFailedText(source)), ToWx(kDualPaneCopyFailedTitle), wxOK | wxICON_ERROR, this);
      break;
    case DualPaneCopyOutcome::Declined:
      break;
  }
}

void DualPaneView::OpenEntry(int index, DualPaneSide side) {
  const DualPaneRow* row = RowOfEntry(index, side);
  if (row == nullptr) return;
  const std::string& path = side == DualPaneSide::Left ? row->leftPath : row->rightPath;
  if (!path.empty()) launcher->OpenFile(path);  // a failed launch is not reported
}

void DualPaneView::ShowContextMenu(int index, DualPaneSide side) {
  const DualPaneRow* found = RowOfEntry(index, side);
  if (found == nullptr) return;
  const DualPaneRow row = *found;  // the actions use the row as it was when the menu was built
  const std::vector<DualPaneMenuEntry> entries = DualPaneMenuEntries(row, side, targets, bool(onDiffRequested));
  wxMenu menu;
  for (const DualPaneMenuEntry& entry : entries) {
    if (entry.separatorBefore) menu.AppendSeparator();
    menu.Append(entry.id, ToWx(entry.label))->Enable(entry.enabled);
  }
  // With no popupMenu set, no menu is shown and nothing is chosen.
  const int chosen = popupMenu ? popupMenu(menu) : wxID_NONE;
  bool offered = false;
  // A chosen id acts only when it belongs to an enabled entry of this menu, so a disabled or
  // foreign id does nothing.
  for (const DualPaneMenuEntry& entry : entries) offered = offered || (entry.id == chosen && entry.enabled);
  if (!offered) return;

  const std::string& path = side == DualPaneSide::Left ? row.leftPath : row.rightPath;
  switch (chosen) {
    case kIdDualPaneOpen:
      launcher->OpenFile(path);
      break;
    case kIdDualPaneOpenFolder:
      // The folder opened is the one holding the file, taken from the path's parent.
      launcher->OpenFolder(std::filesystem::path(path).parent_path().string());
      break;
    case kIdDualPaneDiff:
      // The diff gets both paths, whichever side was clicked.
      if (onDiffRequested) onDiffRequested(row.leftPath, row.rightPath, row.relativePath);
      break;
    case kIdDualPaneCopyToRight:
      CopyRow(row, DualPaneSide::Left);
      break;
    case kIdDualPaneCopyToLeft:
      CopyRow(row, DualPaneSide::Right);
      break;
  }
}

}  // namespace Tarnwell
