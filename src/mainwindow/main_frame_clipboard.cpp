// Compare Clipboard Texts (6047): two pasted texts in the N-way viewer.
#include <wx/msgdlg.h>

#include "mainwindow/clipboard_compare_dialog.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/clipboard_compare_files.h"
#include "platform/gui/text_edge.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {

void MainFrame::OnCompareClipboard(wxCommandEvent&) {
  ClipboardCompareDialog dialog(this);
  if (dialog.ShowModal() != wxID_OK) return;
  const std::string textA = dialog.TextA();
  const std::string textB = dialog.TextB();
  if (textA.empty() && textB.empty()) {
    wxMessageBox(ToWx(kClipboardBothEmpty), ToWx(kClipboardCaption), wxOK | wxICON_INFORMATION, nullptr);
    return;
  }
  std::string error;
  const std::unique_ptr<ClipboardCompareFiles> files = ClipboardCompareFiles::Write(textA, textB, error);
  if (!files) {
    wxMessageBox(ToWx(ClipboardWriteFailedMessage(error)), ToWx(kClipboardCaption), wxOK | wxICON_ERROR, this);
    return;
  }
  // Declared after files, so the viewer is gone before the files are removed.
  NWayDiffViewerDialog viewer(this, {files->PathA(), files->PathB()},
                              {std::string(kClipboardLabelA), std::string(kClipboardLabelB)},
                              std::string(kClipboardFileName), false);
  viewer.filesInLocalFolders = {false, false};  // the clipboard's texts in files of our own
  viewer.ShowModal();
}

}  // namespace Tarnwell
