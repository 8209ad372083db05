/*
 * Shows the leading bytes of one file, up to kHexViewByteCap, as a coloured hex dump in a
 * read-only rich text pane. The bytes are read once by the constructor. RenderSingle formats them
 * with FormatHexDump into text plus runs tagged by look, then applies one foreground or background
 * per look. Ctrl plus the mouse wheel steps the pane's font size and renders again. The Close
 * button and the close box go to the shared OnCloseButton handler, and key presses go to
 * CloseOnEscape.
 */
#include "compare/hex_compare_dialog.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <vector>

#include "compare/close_handlers.h"
#include "platform/gui/pane_colours.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

const wxColour kHeadBackground(230, 235, 245);
const wxColour kOffsetText(60, 60, 120);
const wxColour kHeaderText(30, 30, 100);
const wxColour kAbsentBackground(245, 245, 245);
const wxColour kPresentBackground(255, 255, 255);

constexpr int kMinPaneFontPoints = 6;
constexpr int kMaxPaneFontPoints = 48;

}  // namespace

wxBEGIN_EVENT_TABLE(HexCompareDialog, wxDialog)
  EVT_CLOSE(HexCompareDialog::OnCloseWindow)
  EVT_BUTTON(wxID_CLOSE, HexCompareDialog::OnClose)
  EVT_CHAR_HOOK(HexCompareDialog::OnCharHook)
wxEND_EVENT_TABLE()

HexCompareDialog::HexCompareDialog(wxWindow* parent, const std::string& path)
    : wxDialog(parent, wxID_ANY, wxString::Format(wxS("Hex Viewer (%s...)"), ToWx(path)), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      filePath(path) {
  // Set before CreateControls, which raises its best size to at least this minimum.
  SetMinSize(FromDIP(wxSize(620, 500)));
  firstBytes = ReadLeadingBytes(filePath, kHexViewByteCap);
  CreateControls(filePath);
  RenderSingle();
  CentreOnScreen();
  // The constructor shows the dialog itself, modeless, once the dump is filled in.
  Show();
}

void HexCompareDialog::CreateControls(const std::string& path) {
  auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  wxFont bold = panel->GetFont();
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  const wxFont paneFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE));

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  firstLabel = new wxStaticText(panel, wxID_ANY, ToWx(path));
  firstLabel->SetFont(bold);
  sizer->Add(firstLabel, 0, wxTOP | wxBOTTOM | wxLEFT, FromDIP(6));

  // No wrapping keeps each dump row on one line, and the rich style allows per-range colours; the
  // wheel is caught on the pane so Ctrl+wheel over the dump zooms it.
  firstPane = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_DONTWRAP | wxHSCROLL | wxTE_NOHIDESEL);
  firstPane->SetFont(paneFont);
  firstPane->Bind(wxEVT_MOUSEWHEEL, &HexCompareDialog::OnPaneMouseWheel, this);
  sizer->Add(firstPane, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(4));

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  bottom->AddStretchSpacer();
  bottom->Add(new wxButton(panel, wxID_CLOSE, wxS("Close")), 0, wxALL, FromDIP(6));
  sizer->Add(bottom, 0, wxEXPAND | wxTOP, FromDIP(4));
  panel->SetSizer(sizer);

  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(panel, 1, wxEXPAND);
  SetSizer(outer);
  // The best size is raised to the minimum in each dimension: at 100% scaling, a best size of 500
  // by 300 becomes 620 by 500.
  wxSize size = GetBestSize();
  size.IncTo(GetMinSize());
  SetSize(size);
}

// The whole dump is set as one text, then each look is one toolkit tag over all its runs: a
// mebibyte is 65,536 rows, far too many for a SetStyle call per cell.
void HexCompareDialog::RenderSingle() {
  const HexDump dump = FormatHexDump(firstBytes);
  std::vector<PaneRange> header, offsets, present, absent;
  for (const HexLookRun& run : dump.runs) {
    const PaneRange range{static_cast<long>(run.from), static_cast<long>(run.to)};
    switch (run.look) {
      case HexLook::Header: header.push_back(range); break;
      case HexLook::Offset: offsets.push_back(range); break;
      case HexLook::Present: present.push_back(range); break;
      case HexLook::Absent: absent.push_back(range); break;
    }
  }
  ClearPaneColours(firstPane);
  // Freezing holds back repaints until the text and all its colour ranges are in place.
  firstPane->Freeze();
  firstPane->ChangeValue(wxString::FromAscii(dump.text.data(), dump.text.size()));
  SetPaneForegrounds(firstPane, {{kHeaderText, header}, {kOffsetText, offsets}});
  // Header and offset runs share one background, so their ranges are joined into one list.
  std::vector<PaneRange> headBackground = header;
  headBackground.insert(headBackground.end(), offsets.begin(), offsets.end());
  SetPaneBackgrounds(firstPane, {{kHeadBackground, headBackground},
                                 {kPresentBackground, present},
                                 {kAbsentBackground, absent}});
  firstPane->Thaw();
  // The view returns to the top each time the text is replaced, including after a zoom.
  firstPane->SetInsertionPoint(0);
  firstPane->ShowPosition(0);
}

void HexCompareDialog::OnPaneMouseWheel(wxMouseEvent& event) {
  // Without Ctrl the event is skipped, so the pane scrolls as usual.
  if (!event.ControlDown()) {
    event.Skip();
    return;
  }
  wxFont font = firstPane->GetFont();
  // Each wheel event moves one point in the direction of rotation, whatever the rotation's size.
  // For example, 48 points rolled up gives 49, which is clamped back to 48.
  const int points = font.GetPointSize() + (event.GetWheelRotation() > 0 ? 1 : -1);
  font.SetPointSize(std::clamp(points, kMinPaneFontPoints, kMaxPaneFontPoints));
  firstPane->SetFont(font);
  RenderSingle();
}

void HexCompareDialog::OnCloseWindow(wxCloseEvent&) { OnCloseButton(*this); }

void HexCompareDialog::OnClose(wxCommandEvent&) { OnCloseButton(*this); }

void HexCompareDialog::OnCharHook(wxKeyEvent& event) { CloseOnEscape(*this, event); }

}  // namespace Tarnwell
