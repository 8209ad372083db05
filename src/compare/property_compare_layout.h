#pragma once
#include <wx/gdicmn.h>

#include <string>
#include <vector>

#include "compare/model/property_table.h"

class wxDialog;

namespace Tarnwell {

// Builds the window of a property compare dialog (version, media): one static text per error
// line, then a grid filled by FillPropertyGrid with columns and baseKeys, then an OK button.
// The dialog's minimum size is minimumSize in device-independent pixels; it fits its contents
// but no more than the screen (many files or long values scroll in the grid) and is centred.
void LayOutPropertyCompareDialog(wxDialog& dialog, const std::vector<std::string>& errorLines,
                                 const std::vector<PropertyColumn>& columns, const std::vector<std::string>& baseKeys,
                                 const wxSize& minimumSize);

}  // namespace Tarnwell
