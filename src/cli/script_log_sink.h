#pragma once
#include <functional>
#include <string>

namespace Tarnwell {

// Receives every line a script run logs, without a line feed. ScriptEngine never calls
// one sink from two threads at once, though calls may come from the comparison's workers.
using ScriptLogSink = std::function<void(const std::string& line)>;

// Writes "[twlscript] " + line + "\n" to standard output in one piece and flushes it; a
// process-wide mutex keeps the lines of several engines apart.
ScriptLogSink ConsoleScriptSink();

}  // namespace Tarnwell
