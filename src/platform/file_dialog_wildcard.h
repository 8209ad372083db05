#pragma once
#include <string>
#include <string_view>

namespace Tarnwell {

// A file dialog's wildcard ("description|pattern|...", or one bare pattern) as the GTK chooser
// must be given it: Windows reads the pattern "*.*" as every file, GTK as the names that hold a
// dot, so each "*.*" pattern becomes "*". Descriptions stay as written.
std::string GtkFileDialogWildcard(std::string_view wildcard);

}  // namespace Tarnwell
