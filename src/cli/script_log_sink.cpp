/*
 * Makes the console sink; the line is built before locking, so only the write and the flush run
 * under the mutex.
 */
#include "cli/script_log_sink.h"

#include <cstdio>
#include <mutex>

namespace Tarnwell {

ScriptLogSink ConsoleScriptSink() {
  return [](const std::string& line) {
    // A static inside the one lambda type, so every sink this returns shares it.
    static std::mutex stdoutMutex;
    std::string text = "[twlscript] " + line + "\n";
    std::lock_guard<std::mutex> lock(stdoutMutex);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  };
}

}  // namespace Tarnwell
