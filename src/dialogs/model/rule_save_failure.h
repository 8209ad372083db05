#pragma once
#include <string>

namespace Tarnwell {

// The sentence of a "Save Failed" box for a rule file: what could not be saved, where, and what to
// check. An empty path says the per-user configuration folder is unknown.
std::string RuleSaveFailureText(const std::string& what, const std::string& path);

}  // namespace Tarnwell
