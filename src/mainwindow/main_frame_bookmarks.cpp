// The bookmark commands: the manager, the bookmark choice and Save Bookmark.
#include <wx/choice.h>
#include <wx/msgdlg.h>

#include "cli/collab_session.h"
#include "dialogs/directory_input_panel.h"
#include "dialogs/ftp_connection_picker.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/bookmark_commands.h"
#include "platform/gui/text_edge.h"
#include "viewer/add_bookmark_dialog_nway.h"
#include "viewer/bookmark_dialog_nway.h"
#include "viewer/model/bookmark_dialog_texts.h"

namespace Tarnwell {

void MainFrame::OnManageBookmarks(wxCommandEvent&) {
  // Another window may have changed the file since; an unreadable file keeps what is in memory.
  if (!bookmarkStore.Load())
    wxMessageBox(ToWx(BookmarkLoadFailedText(bookmarkStore.FilePath())), ToWx(kBookmarkLoadFailedCaption),
                 wxOK | wxICON_ERROR, nullptr);
  BookmarkDialogNWay dialog(this, bookmarkStore, PickFtpConnection);
  dialog.ShowModal();
  RefreshBookmarkChoice();
}

void MainFrame::OnBookmarkChoice(wxCommandEvent&) {
  std::optional<size_t> index = BookmarkIndexOfChoice(bookmarkChoice->GetSelection(), bookmarkStore.Count());
  if (!index) return;
  inputPanel->SetSources(BookmarkSourcesForPanel(bookmarkStore.Get(*index)));
}

void MainFrame::OnSaveBookmark(wxCommandEvent&) {
  std::vector<SourceLocation> sources = FilledSources(inputPanel->GetSources());
  if (sources.size() < kBookmarkMinimumSources) {
    wxMessageBox(ToWx(kNoSourcesText), ToWx(kNoSourcesCaption), wxOK | wxICON_WARNING, nullptr);
    return;
  }
  NWayBookmark proposed;
  proposed.name = kProposedBookmarkName;
  proposed.sources = std::move(sources);
  AddBookmarkDialogNWay editor(this, proposed, PickFtpConnection);
  if (editor.ShowModal() != wxID_OK) return;
  const NWayBookmark bookmark = editor.GetBookmark();
  // The file may have gained bookmarks from another window since; one that cannot be read is
  // left alone rather than replaced by what is in memory.
  if (!bookmarkStore.Load()) {
    wxMessageBox(ToWx(BookmarkNotAddedText(bookmarkStore.FilePath())), ToWx(kBookmarkLoadFailedCaption),
                 wxOK | wxICON_ERROR, nullptr);
    return;
  }
  bookmarkStore.Add(bookmark);
  const bool saved = bookmarkStore.Save();
  RefreshBookmarkChoice();
  if (!saved) {
    wxMessageBox(ToWx(BookmarkSaveFailedText(bookmarkStore.FilePath())), ToWx(kBookmarkSaveFailedCaption),
                 wxOK | wxICON_ERROR, nullptr);
    return;
  }
  if (collabSession && collabSession->IsConnected()) collabSession->Send(BookmarkChangedMessage(bookmark.name));
  wxMessageBox(ToWx(kBookmarkSavedText), ToWx(kBookmarkSavedCaption), wxOK | wxICON_INFORMATION, nullptr);
}

}  // namespace Tarnwell
