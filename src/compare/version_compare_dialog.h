#pragma once
#include <wx/dialog.h>

#include <string>
#include <vector>

namespace Tarnwell {

// "Version Compare": the version resources of several files side by side, one row per version
// field ("FileVersion (fixed)", "ProductVersion (fixed)", the string values of
// VersionStringNames, then any other field a file has), one column per file, every row whose
// values disagree highlighted (FillPropertyGrid). Above the grid one line per file whose
// version data is missing or unreadable, "<file name>: <error>". Everything is read and built
// by the constructor; the caller shows the dialog with ShowModal, and OK ends it (wxID_OK).
class VersionCompareDialog : public wxDialog {
 public:
  // Reads the files at paths, in their order (compare/model/version_record.h).
  VersionCompareDialog(wxWindow* parent, const std::vector<std::string>& paths);
};

}  // namespace Tarnwell
