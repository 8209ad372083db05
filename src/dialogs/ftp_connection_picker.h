#pragma once
#include <optional>

#include "records/source_location.h"

class wxWindow;

namespace Tarnwell {

// The FTP connection dialog opened modally over parent on a default record: the record it
// confirmed with OK, nothing on Cancel. The viewer's source dialogs take it as their
// FtpConnectionPicker.
std::optional<SourceLocation> PickFtpConnection(wxWindow* parent);

}  // namespace Tarnwell
