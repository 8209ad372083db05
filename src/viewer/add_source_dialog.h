#pragma once
#include <wx/dialog.h>

#include <cstdint>

#include "records/source_location.h"
#include "viewer/ftp_connection_picker.h"

class wxButton;
class wxChoice;
class wxTextCtrl;

namespace Tarnwell {

// "Add/Edit Source": one source of an N-way bookmark, of seven kinds, with a location that is
// typed or browsed for and an optional display name; for FTP and SFTP servers "Configure..."
// opens the FTP connection dialog through pickFtpConnection. Checks nothing. Callers show it
// modally and take GetSourceLocation() only when ShowModal returned wxID_OK.
class AddSourceDialog : public wxDialog {
 public:
  // Opens on initial (a default record for a new source): its location and display name in the
  // fields and its kind kept, also one the choice cannot show (which then shows "Local
  // Directory"), until the user picks an entry.
  AddSourceDialog(wxWindow* parent, const SourceLocation& initial, FtpConnectionPicker pickFtpConnection);
  ~AddSourceDialog() override;

  // The source the fields describe (AddSourceResult of viewer/model/add_source_model.h).
  SourceLocation GetSourceLocation() const;

 private:
  void OnTypeChanged(wxCommandEvent& event);
  void OnBrowse(wxCommandEvent& event);
  // The browse button's label and state and the location hint of sourceType.
  void UpdateForType();

  wxChoice* typeChoice = nullptr;
  wxTextCtrl* locationText = nullptr;
  wxTextCtrl* displayNameText = nullptr;
  wxButton* browseButton = nullptr;
  int32_t sourceType = 0;
  SourceLocation configuredLocation;  // the last confirmed FTP connection record; kind 0 until one
  SourceLocation initialLocation;
  FtpConnectionPicker pickFtpConnection;
};

}  // namespace Tarnwell
