#pragma once
#include <cstddef>
#include <string>

#include "records/comparison_result.h"

namespace Tarnwell {

// The kinds of rows the select commands pick; sizes play no part.
enum class ResultKind {
  Different,  // the content differs, and not only in white space or line ends
  Identical,  // no difference, and every source holds the file
  OnlyInOne,  // exactly one source holds the file
  Minor,      // differs only in white space or line ends
};

bool IsOfKind(const ComparisonResult& row, ResultKind kind);

// "%zu item(s) selected.".
std::string SelectionStatusText(size_t count);

}  // namespace Tarnwell
