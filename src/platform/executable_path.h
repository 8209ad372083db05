#pragma once
#include <string>

namespace Tarnwell {

// The full path of the running program's executable (from /proc/self/exe); empty when unknown.
std::string ExecutablePath();

// The folder of the running program's executable; empty when unknown.
std::string ExecutableFolder();

}  // namespace Tarnwell
