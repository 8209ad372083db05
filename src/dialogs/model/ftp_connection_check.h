#pragma once
#include <string>

#include "records/source_location.h"
#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

inline constexpr const char* kFtpTestingText = "Testing connection...";
inline constexpr RgbColour kFtpTestingColour{0, 0, 255};
inline constexpr RgbColour kFtpSucceededColour{0, 128, 0};
inline constexpr RgbColour kFtpFailedColour{255, 0, 0};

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
