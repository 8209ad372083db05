#pragma once
#include <string>
#include <vector>

#include "platform/desktop/file_manager.h"

namespace Tarnwell::TestKit {

// A file manager that shows nothing: it keeps the items of every ShowItems call and answers
// with failure (the reason given) when one is set.
class RecordingFileManager : public FileManagerService {
 public:
  std::vector<std::vector<std::string>> shown;
  std::string failure;  // empty: every call succeeds

  bool ShowItems(const std::vector<std::string>& uris, std::string* error) override {
    shown.push_back(uris);
    if (failure.empty()) return true;
    if (error != nullptr) *error = failure;
    return false;
  }
};

}  // namespace Tarnwell::TestKit
