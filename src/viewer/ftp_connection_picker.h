#pragma once
#include <functional>
#include <optional>

#include "records/source_location.h"

class wxWindow;

namespace Tarnwell {

// Opens the FTP connection dialog on a default record, modally over parent, and gives back the
// record it confirmed; nothing when it was cancelled. The dialog lives in a folder above the
// viewer, so whoever opens a bookmark or source dialog hands this in (PickFtpConnection of
// dialogs/ftp_connection_picker.h).
using FtpConnectionPicker = std::function<std::optional<SourceLocation>(wxWindow* parent)>;

}  // namespace Tarnwell
