#pragma once
#include <string>

#include "dialogs/model/connection_test_status.h"
#include "records/source_location.h"

namespace Tarnwell {

// What the connection test shows in the dialog's status label.
struct FtpConnectionCheck {
  bool succeeded = false;
  std::string status;  // "[OK] Connection successful! Found N items." or "[X] Connection failed: <reason>"
  RgbColour colour;
};

// Tries a record built by the dialog on a fresh FtpConnection: the settings check, then one
// listing of its remote path, not recursive. Blocks until the listing ends, bounded by the
// client's 30-second connect and stall limits. A failure is logged ("FTP connection test
// failed: " or "FTP directory listing failed: " and the client's reason, which never holds the
// password).
FtpConnectionCheck CheckFtpConnection(const SourceLocation& record);

}  // namespace Tarnwell
