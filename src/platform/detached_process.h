#pragma once
#include <string>
#include <vector>

namespace Tarnwell {

// Starts arguments[0] (an absolute path) with arguments[1..] (never through a shell) as a detached
// process: its own session, standard input and output on /dev/null, no inherited
// descriptors, default signal handling, this process's working directory and environment.
// It is not waited for; when it ends it is reaped in the background, so no zombie is left.
// True when it started; otherwise *errorNumber (when given) holds the error code.
bool StartDetachedProcess(const std::vector<std::string>& arguments, int* errorNumber = nullptr);

}  // namespace Tarnwell
