#pragma once
// What the benchmarks that open windows share.
#include <wx/app.h>

#include <chrono>

namespace Tarnwell::Bench {

// Lets the toolkit lay out and paint what the benchmark just changed.
inline void Settle() {
  for (int i = 0; i < 5; ++i) {
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
  }
}

// Seconds since start on the steady clock.
inline double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace Tarnwell::Bench
