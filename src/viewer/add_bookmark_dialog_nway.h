#pragma once
#include <wx/dialog.h>

#include <vector>

#include "engine/nway_bookmark.h"
#include "records/source_location.h"
#include "viewer/ftp_connection_picker.h"

class wxButton;
class wxListBox;
class wxTextCtrl;

namespace Tarnwell {

// "Add/Edit N-Way Bookmark": the name and the ordered sources of one bookmark, each source
// added or edited in AddSourceDialog. Works on its own copy: nothing reaches a store until the
// caller takes GetBookmark() after ShowModal returned wxID_OK. Checks nothing.
class AddBookmarkDialogNWay : public wxDialog {
 public:
  // initial is always given (an empty bookmark for a new one); pickFtpConnection is handed on
  // to the source dialog.
  AddBookmarkDialogNWay(wxWindow* parent, const NWayBookmark& initial, FtpConnectionPicker pickFtpConnection);
  ~AddBookmarkDialogNWay() override;

  // The name typed and the sources listed, with initial's filter rules, which the dialog does
  // not show.
  NWayBookmark GetBookmark() const;

 private:
  void RefreshSourceList();
  void OnSourceSelected(wxCommandEvent& event);
  void OnAddSource(wxCommandEvent& event);
  void OnEditSource(wxCommandEvent& event);
  void OnRemoveSource(wxCommandEvent& event);
  void UpdateButtons();

  wxTextCtrl* nameText = nullptr;
  wxListBox* sourceList = nullptr;  // line i shows sources[i]
  wxButton* editSourceButton = nullptr;
  wxButton* removeSourceButton = nullptr;
  std::vector<SourceLocation> sources;
  std::vector<FilterRule> filters;  // initial's, handed back unchanged
  FtpConnectionPicker pickFtpConnection;
};

}  // namespace Tarnwell
