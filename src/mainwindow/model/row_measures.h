#pragma once
#include "records/comparison_result.h"

namespace Tarnwell {

// True when every source that holds the row's path holds it at the same size.
bool ExistingSizesAgree(const ComparisonResult& row);

// True unless every instance exists, the content is not different and all sizes agree.
bool RowDiffers(const ComparisonResult& row);

}  // namespace Tarnwell
