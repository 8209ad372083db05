/*
 * Exports and imports registry hives of a Wine prefix. It either runs "wine reg" with WINEPREFIX
 * set to the prefix folder, or, when the prefix has its own hive, calls the own-hive functions
 * instead.
 */
#include "tools/model/hive_tool.h"

#include "platform/process_runner.h"
#include "tools/model/own_hive.h"

namespace Tarnwell {

int HiveTool::RunWineReg(std::vector<std::string> arguments) const {
  const std::string wine = FindProgramOnPath("wine");
  // No wine on the search path and a failed start both return -1; otherwise the result is reg's
  // exit code.
  if (wine.empty()) return -1;
  ProcessRequest request;
  request.arguments = {wine, "reg"};
  request.arguments.insert(request.arguments.end(), arguments.begin(), arguments.end());
  request.environment = {{"WINEPREFIX", prefix_.folder}};
  const ProcessResult result = RunProcess(request);
  return result.started ? result.exitCode : -1;
}

int HiveTool::Export(const std::string& hiveName, const std::string& path) const {
  if (!prefix_.ownHive) return RunWineReg({"export", hiveName, path, "/y"});
  // Every name other than "HKEY_CURRENT_USER" maps to the local machine root.
  const RegistryRootKey root =
      hiveName == "HKEY_CURRENT_USER" ? RegistryRootKey::kCurrentUser : RegistryRootKey::kLocalMachine;
  return ExportOwnHive(prefix_, root, path);
}

int HiveTool::Import(const std::string& path) const {
  if (!prefix_.ownHive) return RunWineReg({"import", path});
  return ImportIntoOwnHive(prefix_, path);
}

}  // namespace Tarnwell
