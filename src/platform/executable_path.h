#pragma once
#include <string>

namespace Tarnwell {

// The folder of the running program's executable (from /proc/self/exe); empty when unknown.
std::string ExecutableFolder();

// The full path of the running program's executable (from /proc/self/exe); empty when unknown.
std::string RunningExecutablePath();

}  // namespace Tarnwell
