#pragma once
#include <string>
#include <vector>

#include "compare/model/property_table.h"

class wxGrid;

namespace Tarnwell {

// Fills grid, which must not have been created yet, with BuildPropertyTable of columns and
// baseKeys: one row per key, column 0 "Field" with the keys, then one column per file labelled
// with its name. Key cells take the theme's panel background, the cells of an agreeing row the
// theme's identical-lines colour and those of a differing row kDifferingPropertyRowColour
// (the theme is read once, at the call). Their text is the theme's text colour, on a differing
// row kDifferingPropertyRowTextColour, so it stays readable in a dark theme. Cells are read-only, the grid selects cells, the row
// labels are hidden and each column is as wide as its widest text, which is its minimum.
void FillPropertyGrid(wxGrid& grid, const std::vector<PropertyColumn>& columns, const std::vector<std::string>& baseKeys);

}  // namespace Tarnwell
