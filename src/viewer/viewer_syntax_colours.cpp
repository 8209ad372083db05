// Syntax colours of the viewer's text panes: token foregrounds under the row colours.
#include "presentation/theme_manager.h"
#include "viewer/nway_diff_viewer_dialog.h"
#include "viewer/wx_colour.h"

namespace Tarnwell {

// The list is cleared first, so it is empty whenever None comes back. Only Text mode is coloured,
// and the language is taken from the first path alone.
SyntaxLanguage NWayDiffViewerDialog::SyntaxColouring(TokenColours& tokenColours) {
  tokenColours.clear();
  if (viewMode != ViewMode::Text) return SyntaxLanguage::None;
  const SyntaxLanguage language = SyntaxHighlighter::DetectLanguage(filePaths.empty() ? std::string() : filePaths[0]);
  if (language == SyntaxLanguage::None) return language;
  syntaxHighlighter.colours = SyntaxColoursForTheme(ThemeManager::Instance()->baseTheme);
  // One colour for each kind value from 0 through Identifier, stored at that value's index, taken
  // from the highlighter's colours as just reset from the base theme.
  for (int kind = 0; kind <= static_cast<int>(TokenKind::Identifier); ++kind)
    tokenColours.push_back(ToRgbColour(syntaxHighlighter.GetTokenColour(static_cast<TokenKind>(kind))));
  return language;
}

}  // namespace Tarnwell
