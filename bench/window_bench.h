#pragma once
// What the benchmarks that open windows share.
#include <wx/app.h>

namespace Tarnwell::Bench {

// Lets the toolkit lay out and paint what the benchmark just changed.
inline void Settle() {
  for (int i = 0; i < 5; ++i) {
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
  }
}

}  // namespace Tarnwell::Bench
