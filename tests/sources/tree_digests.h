#pragma once
#include <map>
#include <string>

namespace Tarnwell::TestKit {

// What sha256sum gives for every file below folder, by '/'-separated relative path.
std::map<std::string, std::string> Sha256sums(const std::string& folder);

}  // namespace Tarnwell::TestKit
