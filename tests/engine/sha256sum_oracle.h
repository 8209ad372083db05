#pragma once
#include <string>

#include "support/test_support.h"

namespace Tarnwell::TestKit {

// What sha256sum gives for the file at path: the oracle of the engine's hashing tests.
inline std::string Sha256sumOf(const std::string& path) {
  return RunShell("sha256sum " + ShellQuote(path)).out.substr(0, 64);
}

}  // namespace Tarnwell::TestKit
