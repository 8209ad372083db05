/*
 * Gives each source row its one-based label and says whether a row may be removed.
 */
#include "dialogs/model/directory_input_panel_model.h"

namespace Tarnwell {

std::string RowLabel(size_t index) { return "Source " + std::to_string(index + 1) + ":"; }

bool RemoveAllowed(size_t rowCount) { return rowCount > kMinimumSourceRows; }

}  // namespace Tarnwell
