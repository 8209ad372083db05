/*
 * Registers the ACF dialog as a file viewer plugin. It claims only the exact extension ".acf" and
 * creates a new AcfCompareDialog for the given paths and names, which the caller then owns.
 */
#include "compare/acf_viewer_plugin.h"

#include "compare/acf_compare_dialog.h"

namespace Tarnwell {

// The match is exact, so ".ACF" is claimed only if the caller lower-cases extensions first.
bool AcfViewerPlugin::CanHandle(const std::string& extension) const { return extension == ".acf"; }

wxDialog* AcfViewerPlugin::CreateViewer(wxWindow* parent, const std::vector<std::string>& paths,
                                        const std::vector<std::string>& names, const std::string&) {
  return new AcfCompareDialog(parent, paths, names);
}

std::string AcfViewerPlugin::GetName() const { return "ACF Compare"; }

std::string AcfViewerPlugin::GetDescription() const {
  return "Compares ACF files (such as Steam app manifests) key by key: each file's value side by side, with the "
         "keys that differ or are missing marked.";
}

std::string AcfViewerPlugin::GetExtensions() const { return ".acf"; }

}  // namespace Tarnwell
