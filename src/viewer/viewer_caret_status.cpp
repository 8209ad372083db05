// The status lines under the panes: the caret's line, column and character, and the
// structure path of the caret's line.
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <optional>

#include "platform/gui/text_edge.h"
#include "viewer/model/caret_status.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {

void NWayDiffViewerDialog::UpdateCursorStatus(wxTextCtrl* pane) {
  if (caretStatusLabel == nullptr || pane == nullptr) return;
  const long position = pane->GetInsertionPoint();
  long column = 0, line = 0;
  pane->PositionToXY(position, &column, &line);
  const wxString text = pane->GetValue();
  std::optional<char32_t> character;
  if (position >= 0 && static_cast<size_t>(position) < text.length())
    character = static_cast<char32_t>(text[static_cast<size_t>(position)].GetValue());
  caretStatusLabel->SetLabel(
      ToWx(FormatCaretStatus(bandCount, line + 1, column + 1, DescribeCaretCharacter(character))));
}

void NWayDiffViewerDialog::UpdateStructurePath(wxTextCtrl* pane) {
  if (statusLabel == nullptr || pane == nullptr) return;
  long column = 0, line = 0;
  if (!pane->PositionToXY(pane->GetInsertionPoint(), &column, &line)) return;
  const std::optional<std::string> label = StructurePathLabel(FromWx(pane->GetValue()), static_cast<size_t>(line));
  if (!label) return;
  statusLabel->SetLabel(ToWx(*label));
  statusLabel->GetParent()->Layout();
}

}  // namespace Tarnwell
