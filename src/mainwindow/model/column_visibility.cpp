/*
 * Maps a results-view column index to its hidden state from the switches.
 */
#include "mainwindow/model/column_visibility.h"

namespace Tarnwell {

std::optional<bool> ColumnHidden(unsigned index, const ColumnSwitches& switches) {
  switch (index) {
    case 0:
    case 1:
      return std::nullopt;
    case 2:
      return !switches.status;
    case 3:
      return !switches.actions;
    default:
      // Index 4 is a size column, 5 a modified column, 6 a size column again, and so on.
      return index % 2 == 0 ? !switches.sizes : !switches.modified;
  }
}

}  // namespace Tarnwell
