#pragma once
#include "viewer/model/row_lightness.h"

namespace Tarnwell {

// A scorer that asks the process-wide grammar rules (GrammarRuleRegistry::Instance) how
// significant a line is, so rules edited in the Grammar Rules dialog shade the next
// comparison. The registry has no lock: call it on the user-interface thread only.
LineSignificanceScorer GrammarRuleSignificanceScorer();

}  // namespace Tarnwell
