#pragma once
#include <string>

namespace Tarnwell {

// The folder of the running program's executable (from /proc/self/exe); empty when unknown.
std::string ExecutableFolder();

}  // namespace Tarnwell
