#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "viewer/model/row_class.h"

namespace Tarnwell {

// One pane's display rows, all three vectors of the same length: the display line (without
// its line feed), the class and the 1-based number of the source line shown (0 for none).
// Once the lines are laid out in a pane's text they may be let go (lines empty).
struct PaneRows {
  std::vector<std::string> lines;
  std::vector<RowClass> classes;
  std::vector<int32_t> lineNumbers;

  void Append(std::string line, RowClass rowClass, int32_t lineNumber) {
    lines.push_back(std::move(line));
    classes.push_back(rowClass);
    lineNumbers.push_back(lineNumber);
  }
  size_t size() const { return classes.size(); }
};

}  // namespace Tarnwell
