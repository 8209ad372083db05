/*
 * Supplies the fixed POSIX shell text of the updater and builds the six positional arguments it
 * takes. The caller passes the paths as arguments in the order AsList gives. The script reads them
 * as $1 to $6, always double-quoted, so a path with spaces stays one word.
 */
#include "platform/update_script.h"

#include <filesystem>

namespace Tarnwell {
namespace {

constexpr std::string_view kScript = R"~(#!/bin/sh
# Tarnwell Auto-Updater: puts a downloaded update in place once the program has exited.
# Usage: update.sh PID NEW_PROGRAM TARGET_PROGRAM NEW_CLI TARGET_CLI UPDATE_FOLDER
if [ "$#" -ne 6 ]; then
  echo "Usage: update.sh PID NEW_PROGRAM TARGET_PROGRAM NEW_CLI TARGET_CLI UPDATE_FOLDER" >&2
  exit 2
fi
pid=$1
new_program=$2
target_program=$3
new_cli=$4
target_cli=$5
update_folder=$6

echo "Tarnwell Auto-Updater"
echo "Waiting for application to close..."
while kill -0 "$pid" 2>/dev/null; do
  sleep 1
done

# Copies $1 to a temp name beside $2, makes it executable (a zip may lose the mode bits) and
# renames it over $2, so $2 is never seen half written.
replace() {
  temp=$(mktemp "$2.update.XXXXXX") || return 1
  if cp -- "$1" "$temp" && chmod 0755 "$temp" && mv -f -- "$temp" "$2"; then
    return 0
  fi
  rm -f -- "$temp"
  return 1
}

tries=0
until replace "$new_program" "$target_program"; do
  tries=$((tries + 1))
  if [ "$tries" -ge 10 ]; then
    echo "Update failed - could not replace executable."
    echo "Please close Tarnwell and try again."
    exit 1
  fi
  sleep 1
done

if [ -f "$new_cli" ]; then
  replace "$new_cli" "$target_cli" || true
fi
echo "Update applied successfully!"
echo "Starting Tarnwell..."
"$target_program" </dev/null >/dev/null 2>&1 &
rm -rf -- "$update_folder"
)~";

// The sibling of path named name: "/opt/t/tarnwell" and "tarnwell-cli" give "/opt/t/tarnwell-cli".
std::string Beside(const std::string& path, std::string_view name) {
  return (std::filesystem::path(path).parent_path() / name).string();
}

}  // namespace

std::vector<std::string> UpdateScriptArguments::AsList() const {
  // This order must match pid, new_program, target_program, new_cli, target_cli and update_folder
  // in the script.
  return {std::to_string(processId), newProgram, targetProgram, newCli, targetCli, updateFolder};
}

UpdateScriptArguments MakeUpdateScriptArguments(pid_t processId, const std::string& newProgram,
                                                const std::string& targetProgram, const std::string& updateFolder) {
  // newCli is derived even when the package holds no command-line program; the script copies it
  // only when it is a regular file.
  return {processId,
          newProgram,
          targetProgram,
          Beside(newProgram, kUpdateCliName),
          Beside(targetProgram, kUpdateCliName),
          updateFolder};
}

// The view refers to a constant with static storage, so it stays valid for the whole run.
std::string_view UpdateScriptText() { return kScript; }

}  // namespace Tarnwell
