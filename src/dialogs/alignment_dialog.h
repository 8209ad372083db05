#pragma once
#include <wx/dialog.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/alignment_result.h"
#include "records/source_location.h"

namespace Tarnwell {

// Offers a smart folder alignment proposal: the user compares the aligned roots ("Use
// Alignment", the dialog ends with OK and skipped 0) or the locations as entered (any other
// way of closing it; skipped stays 1).
class AlignmentDialog : public wxDialog {
 public:
  AlignmentDialog(wxWindow* parent, const AlignmentResult& proposal, const std::vector<SourceLocation>& sources);

  int32_t skipped = 1;
  std::vector<std::filesystem::path> adjustedRoots;  // per source, the root to compare

 private:
  void OnUseAlignment(wxCommandEvent& event);
  void OnSkip(wxCommandEvent& event);
  void OnCharHook(wxKeyEvent& event);

  AlignmentResult proposal;
  std::vector<SourceLocation> sources;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
