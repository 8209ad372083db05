/*
 * Lays a pane's rows out as one LF-terminated text and records where each row starts in display
 * characters.
 */
#include "viewer/model/pane_layout.h"

namespace Tarnwell {

PaneLayout LayOutPane(const PaneRows& rows) {
  PaneLayout layout;
  size_t bytes = 0;
  for (const std::string& line : rows.lines) bytes += line.size() + 1;
  layout.text.reserve(bytes);
  for (const std::string& line : rows.lines) {
    layout.text += line;
    layout.text += '\n';
  }
  layout.characters = DisplayCharacters::ForPaneText(layout.text);
  layout.lineStarts.reserve(rows.size() + 1);
  int32_t position = 0;
  for (const std::string& line : rows.lines) {
    layout.lineStarts.push_back(position);
    // Each row adds its decoded length plus 1 for its LF, so rows "ab" and "" give starts 0, 3 and
    // 4.
    position += layout.characters.Length(line) + 1;
  }
  layout.lineStarts.push_back(position);
  return layout;
}

}  // namespace Tarnwell
