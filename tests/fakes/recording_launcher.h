#pragma once
#include <string>
#include <vector>

#include "platform/launcher.h"

namespace Tarnwell::TestKit {

// A launcher that starts nothing and keeps the argument vector each open would have run
// ({"xdg-open", target}), after the same checks as the desktop's launcher.
class RecordingLauncher : public Launcher {
 public:
  std::vector<std::vector<std::string>> launched;

 protected:
  bool Launch(const std::string& argument) override {
    launched.push_back({"xdg-open", argument});
    return true;
  }
};

}  // namespace Tarnwell::TestKit
