#pragma once
#include <wx/dialog.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/model/sync_plan.h"
#include "records/comparison_result.h"
#include "records/source_location.h"

class wxCheckBox;

namespace Tarnwell {

class SyncPreviewList;

// Shows the sync plan of copying source sourceIndex into source destIndex (BuildSyncPlan over
// results) in the modal "Sync Preview" dialog; the dialog names the two sources by their
// display names ("Source" / "Dest" when an index names none). True when the user pressed
// "Sync Now", and then deleteOrphans is set to the state of the dialog's "Also delete"
// box; false for "Cancel" or the close box, leaving deleteOrphans as it was. Changes no file.
bool ShowSyncPreview(wxWindow* parent, const std::vector<ComparisonResult>& results,
                     const std::vector<SourceLocation>& sources, uint64_t sourceIndex, uint64_t destIndex,
                     bool& deleteOrphans);

// The same over a finished plan: a caller that works out its own steps (the main window's
// sync, from direction, scope and presence) shows exactly those, and afterwards performs only
// what was shown. sourceName and destName are UTF-8.
bool ShowSyncPreview(wxWindow* parent, const std::vector<SyncPlanItem>& plan, const std::string& sourceName,
                     const std::string& destName, bool& deleteOrphans);

// "Sync Preview": the plan's actions per file with the file's size and modification time on
// disk, the counts per action and the "Also delete ... orphaned file(s)" box. ShowModal gives
// wxID_OK for "Sync Now" (labelled "Nothing to sync" when nothing would be copied or deleted,
// still the default button) and wxID_CANCEL for "Cancel" or the close box.
class SyncPreviewDialog : public wxDialog {
 public:
  SyncPreviewDialog(wxWindow* parent, const std::vector<SyncPlanItem>& plan, const std::string& sourceName,
                    const std::string& destName);
  ~SyncPreviewDialog() override;

  // The state of the "Also delete" box (unticked at first, enabled only with orphans).
  bool DeleteOrphansChecked() const;

 private:
  SyncPreviewList* list = nullptr;
  wxCheckBox* deleteOrphansCheck = nullptr;
};

}  // namespace Tarnwell
