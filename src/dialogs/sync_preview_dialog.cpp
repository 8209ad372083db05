/*
 * Shows a sync plan so the user can confirm it. The first ShowSyncPreview builds the plan and both
 * source names from comparison results and hands them to the second. The second runs
 * SyncPreviewDialog modally and reads the orphan box only on wxID_OK. The dialog counts the plan's
 * actions once and uses those counts for the counts line, the box's text and whether it is
 * enabled, and the Sync button's label. The rows themselves go to a SyncPreviewList.
 */
#include "dialogs/sync_preview_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcscreen.h>
#include <wx/gdicmn.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/model/sync_preview_model.h"
#include "dialogs/sync_preview_list.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

bool ShowSyncPreview(wxWindow* parent, const std::vector<ComparisonResult>& results,
                     const std::vector<SourceLocation>& sources, uint64_t sourceIndex, uint64_t destIndex,
                     bool& deleteOrphans) {
  return ShowSyncPreview(parent, BuildSyncPlan(results, sources, sourceIndex, destIndex),
                         SyncPreviewName(sources, sourceIndex, "Source"), SyncPreviewName(sources, destIndex, "Dest"),
                         deleteOrphans);
}

bool ShowSyncPreview(wxWindow* parent, const std::vector<SyncPlanItem>& plan, const std::string& sourceName,
                     const std::string& destName, bool& deleteOrphans) {
  SyncPreviewDialog dialog(parent, plan, sourceName, destName);
  if (dialog.ShowModal() != wxID_OK) return false;
  deleteOrphans = dialog.DeleteOrphansChecked();
  return true;
}

SyncPreviewDialog::SyncPreviewDialog(wxWindow* parent, const std::vector<SyncPlanItem>& plan,
                                     const std::string& sourceName, const std::string& destName)
    : wxDialog(parent, wxID_ANY, wxS("Sync Preview"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  const SyncPlanCounts counts = CountSyncPlan(plan);
  const int margin = FromDIP(10);
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  // The bold header is measured on the screen: a label not yet shown measures itself in the
  // plain font, and the dialog came out too narrow for it. With long folder names the
  // destination goes on a line of its own rather than past the screen's edge.
  auto* header = new wxStaticText(this, wxID_ANY, wxString());
  header->SetFont(header->GetFont().Bold());
  wxString headerText = ToWx(SyncPreviewHeader(sourceName, destName));
  wxScreenDC screen;
  screen.SetFont(header->GetFont());
  // The limit is four fifths of the usable display width minus both margins; on a work area 1920
  // pixels wide with a margin of 10, the header wraps once it is wider than 1536 - 20 = 1516
  // pixels. Only the first "  ->  " is replaced.
  if (screen.GetTextExtent(headerText).GetWidth() > wxGetClientDisplayRect().GetWidth() * 4 / 5 - 2 * margin)
    headerText.Replace(wxS("  ->  "), wxS("\n->  "), false);
  header->SetLabel(headerText);
  // The minimum size comes from the screen measurement in the bold font, so the sizer keeps room
  // for both lines after a wrap.
  header->SetMinSize(screen.GetMultiLineTextExtent(headerText) + FromDIP(wxSize(4, 0)));  // rounding
  sizer->Add(header, 0, wxALL, margin);
  auto* countsLabel = new wxStaticText(this, wxID_ANY, ToWx(SyncPreviewCountsText(counts)));
  sizer->Add(countsLabel, 0, wxLEFT | wxRIGHT | wxBOTTOM, margin);

  list = new SyncPreviewList(this, SyncPreviewRows(plan));
  sizer->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT, margin);

  deleteOrphansCheck = new wxCheckBox(this, wxID_ANY, ToWx(SyncPreviewOrphanText(counts)));
  // With no orphans the box stays disabled and unticked, so DeleteOrphansChecked gives false.
  deleteOrphansCheck->Enable(counts.orphan > 0);
  sizer->Add(deleteOrphansCheck, 0, wxALL, margin);

  auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
  buttonRow->AddStretchSpacer();
  buttonRow->Add(new wxButton(this, wxID_CANCEL, wxS("Cancel")), 0, wxRIGHT, FromDIP(8));
  auto* syncButton = new wxButton(this, wxID_OK, ToWx(SyncPreviewButtonText(counts)));
  // The default button, so Enter presses Sync.
  syncButton->SetDefault();
  buttonRow->Add(syncButton, 0, wxRIGHT, margin);
  sizer->Add(buttonRow, 0, wxEXPAND | wxBOTTOM, margin);

  SetSizer(sizer);
  // 700x500 DIPs, unless the content's best size is larger in either direction.
  wxSize size = FromDIP(wxSize(700, 500));
  size.IncTo(GetBestSize());
  SetSize(size);
  CentreOnParent();
}

SyncPreviewDialog::~SyncPreviewDialog() = default;

bool SyncPreviewDialog::DeleteOrphansChecked() const { return deleteOrphansCheck->GetValue(); }

}  // namespace Tarnwell
