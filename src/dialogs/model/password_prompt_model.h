#pragma once
#include <string>

namespace Tarnwell {

// What the password prompt decides: OK closes it only with a password, and a password made of
// blanks is one.
inline bool IsAcceptedPassword(const std::string& password) { return !password.empty(); }

// Shown inside the prompt when OK finds the field empty.
inline constexpr const char* kPasswordRequiredMessage = "Please enter a password";

}  // namespace Tarnwell
