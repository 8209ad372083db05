#pragma once
#include <string>
#include <vector>

namespace Tarnwell {

// "tarnwell-cli --script <path>": runs the automation script with the console sink
// ("[twlscript] " lines on standard output) and returns the script's exit code. A file that
// cannot be opened prints "Cannot open script: <path>" on standard error and gives 1, as
// does an exception that escapes the run (its text is printed) and a command line other
// than "--script <path>" (a usage line). Exit codes outside 0..255, which the process
// status would cut to their low byte (256 would read as success), become 1.
int RunScriptMode(const std::vector<std::string>& arguments);

}  // namespace Tarnwell
