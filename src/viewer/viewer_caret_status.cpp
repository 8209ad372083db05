// The status lines under the panes: the caret's line, column and character, and the
// structure path of the caret's line.
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <optional>

#include "platform/gui/text_edge.h"
#include "viewer/model/caret_status.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {

// Both read the caret's line (and the structure path the lines above it), never the whole text.
void NWayDiffViewerDialog::UpdateCursorStatus(wxTextCtrl* pane) {
  if (caretStatusLabel == nullptr || pane == nullptr) return;
  const long position = pane->GetInsertionPoint();
  long column = 0, line = 0;
  pane->PositionToXY(position, &column, &line);
  std::optional<char32_t> character;
  if (position >= 0 && position < pane->GetLastPosition()) {
    const wxString lineText = pane->GetLineText(line);
    // Past the line's last character lies its line feed.
    character = column < static_cast<long>(lineText.length())
                    ? static_cast<char32_t>(lineText[static_cast<size_t>(column)].GetValue())
                    : U'\n';
  }
  caretStatusLabel->SetLabel(
      ToWx(FormatCaretStatus(bandCount, line + 1, column + 1, DescribeCaretCharacter(character))));
}

void NWayDiffViewerDialog::UpdateStructurePath(wxTextCtrl* pane) {
  if (statusLabel == nullptr || pane == nullptr) return;
  long column = 0, line = 0;
  if (!pane->PositionToXY(pane->GetInsertionPoint(), &column, &line)) return;
  const std::optional<std::string> label =
      StructurePathLabel(static_cast<size_t>(pane->GetNumberOfLines()),
                         [pane](size_t k) { return FromWx(pane->GetLineText(static_cast<long>(k))); },
                         static_cast<size_t>(line));
  if (!label) return;
  statusLabel->SetLabel(ToWx(*label));
  statusLabel->GetParent()->Layout();
}

}  // namespace Tarnwell
