#pragma once
#include <string>

namespace Tarnwell {

// The text of the "help" command: every command of the console language by section,
// ending in the exit codes line and a line feed.
const std::string& CommandHelpText();

}  // namespace Tarnwell
