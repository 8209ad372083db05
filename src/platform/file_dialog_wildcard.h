#pragma once
#include <string>

namespace Tarnwell {

// A file dialog's wildcard ("description|pattern|...", or one bare pattern) as the GTK chooser
// must be given it: Windows reads the pattern "*.*" as every file, GTK as the names that hold a
// dot, so each "*.*" pattern becomes "*". Descriptions stay as written.
std::string GtkFileDialogWildcard(const std::string& wildcard);

}  // namespace Tarnwell
