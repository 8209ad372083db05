#pragma once
#include <wx/dialog.h>

#include "viewer/ftp_connection_picker.h"

class wxButton;
class wxListBox;

namespace Tarnwell {

class BookmarkStore;

// "Manage N-Way Bookmarks": lists the bookmarks of a store and adds, edits and deletes them,
// each change made on the store and saved at once (a failed write is reported in a "Save
// Failed" box; the list still shows the change). An edited bookmark moves to the end. Closing
// it in any way loses nothing, so its modal result means nothing to callers.
class BookmarkDialogNWay : public wxDialog {
 public:
  // store must outlive the dialog; pickFtpConnection is handed on to the source dialogs.
  BookmarkDialogNWay(wxWindow* parent, BookmarkStore& store, FtpConnectionPicker pickFtpConnection);
  ~BookmarkDialogNWay() override;

 private:
  // Refills the lines from the store; nothing is selected afterwards.
  void RefreshList();
  void OnSelectionChanged(wxCommandEvent& event);
  void OnAdd(wxCommandEvent& event);
  void OnEdit(wxCommandEvent& event);
  void OnDelete(wxCommandEvent& event);
  // Writes the store, reporting a failure, then refills the list.
  void SaveAndRefresh();
  void UpdateButtons();

  BookmarkStore& store;  // not owned
  FtpConnectionPicker pickFtpConnection;
  wxListBox* bookmarkList = nullptr;  // line i shows bookmark i of the store
  wxButton* editButton = nullptr;
  wxButton* removeButton = nullptr;
};

}  // namespace Tarnwell
