#pragma once
#include <string>

namespace Tarnwell {

// Adds text (a whole line or lines) to the end of a private file of this user, making its
// folder first; the file is replaced atomically and stays 0600, and a link at its path is
// replaced, never followed. False with the reason in *error (what names the file in it).
bool AppendToPrivateFile(const std::string& file, const std::string& text, const std::string& what,
                         std::string* error);

}  // namespace Tarnwell
