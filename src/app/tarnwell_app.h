#pragma once
#include <wx/app.h>

namespace Tarnwell {

// The windowed application's start-up object: per-user folders in the XDG layout, no second
// settings file, every image format, then the main window with the collaboration session it
// joins (unless the setting "Collab/JoinAtStart" is off). The process stays in the "C" locale.
class TarnwellApp : public wxApp {
 public:
  bool OnInit() override;
};

}  // namespace Tarnwell
