#pragma once
#include <wx/dialog.h>

#include <string>
#include <vector>

namespace Tarnwell {

// "Media Compare": the container format, duration, size and first audio and video stream of
// several media files side by side, one row per entry of MediaFieldNames, one column per file,
// every row whose values disagree highlighted (FillPropertyGrid). Above the grid one line per
// file that the media reader cannot open, "<file name>: <error>". Everything is read and
// built by the constructor; the caller shows the dialog with ShowModal, and OK ends it (wxID_OK).
class MediaCompareDialog : public wxDialog {
 public:
  // Reads the files at paths, in their order (compare/media_record.h).
  MediaCompareDialog(wxWindow* parent, const std::vector<std::string>& paths);
};

}  // namespace Tarnwell
