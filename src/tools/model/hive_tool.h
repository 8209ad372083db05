#pragma once
#include <string>
#include <vector>

#include "platform/registry_prefix.h"

namespace Tarnwell {

// Backs up a registry hive to a ".reg" file and merges a ".reg" file into the registry of a
// prefix. In a Wine prefix through Wine's own reg tool ("wine reg export <hive> <path> /y",
// "wine reg import <path>", with WINEPREFIX set), which alone may change a prefix's files;
// in the program's own hive in-process (own_hive.h). Each call blocks until it is done.
class HiveTool {
 public:
  explicit HiveTool(RegistryPrefix prefix) : prefix_(std::move(prefix)) {}

  // hiveName is "HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE". The tool's exit code: 0 success,
  // another number failure, -1 when the tool could not be started (no wine on PATH).
  int Export(const std::string& hiveName, const std::string& path) const;
  int Import(const std::string& path) const;

 private:
  int RunWineReg(std::vector<std::string> arguments) const;

  RegistryPrefix prefix_;
};

}  // namespace Tarnwell
