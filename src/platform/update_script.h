#pragma once
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace Tarnwell {

// The files of an update package that replace the installed ones (matched byte for byte), and
// the script that puts them in place once the running program has exited.
inline constexpr std::string_view kUpdateProgramName = "tarnwell";
inline constexpr std::string_view kUpdateCliName = "tarnwell-cli";
inline constexpr std::string_view kUpdateScriptName = "update.sh";

// What the update script is told: the process to wait for and every path it touches. The
// script itself is fixed text, so no path ever becomes part of a command line.
struct UpdateScriptArguments {
  pid_t processId = 0;          // the running program; the script waits until it has exited
  std::string newProgram;       // the package's "tarnwell"
  std::string targetProgram;    // the installed executable it replaces
  std::string newCli;           // "tarnwell-cli" beside newProgram (copied when present)
  std::string targetCli;        // "tarnwell-cli" beside targetProgram
  std::string updateFolder;     // removed by the script when it is done

  // The positional arguments, in the script's order.
  std::vector<std::string> AsList() const;
};

// The arguments for replacing targetProgram by newProgram, the command-line programs beside
// each included.
UpdateScriptArguments MakeUpdateScriptArguments(pid_t processId, const std::string& newProgram,
                                                const std::string& targetProgram, const std::string& updateFolder);

// The update script (POSIX sh). It waits until the process has exited (kill -0 once a
// second), then in up to 10 tries copies the new program to a temp name beside the target,
// makes it mode 0755 and renames it over the target; after the tenth failure it prints
// "Update failed - could not replace executable." and "Please close Tarnwell and try again."
// and exits with 1. Then it copies the command-line program the same way (a failure is
// ignored), starts the updated program in the background and removes the update folder.
std::string_view UpdateScriptText();

}  // namespace Tarnwell
