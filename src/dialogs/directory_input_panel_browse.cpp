#include "dialogs/directory_input_panel.h"

namespace Tarnwell {

// A row's Browse/Configure and "Refresh Branches" buttons end here. The kinds' folder and
// file choosers, settings dialogs and the branch listing belong to the source-browsing
// dialogs; until they are in, the buttons leave the row as it is.

void DirectoryInputPanel::BrowseRow(size_t) {}

void DirectoryInputPanel::RefreshBranches(size_t) {}

}  // namespace Tarnwell
