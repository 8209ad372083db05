/*
 * Lists the common exclude patterns the filter dialog offers and cuts each item's display text
 * down to the pattern it adds.
 */
#include "dialogs/model/filter_quick_add.h"

#include "platform/ascii_text.h"

namespace Tarnwell {

const std::vector<std::string>& QuickAddItems() {
  // Made on the first call; the returned reference stays valid for the rest of the run.
  static const std::vector<std::string> items = {
      "*.log (Log files)",
      "*.tmp (Temporary files)",
      "*.bak (Backup files)",
      "*.swp (Vim swap files)",
      ".git (Git folder)",
      ".svn (SVN folder)",
      ".hg (Mercurial folder)",
      "node_modules (NPM packages)",
      "__pycache__ (Python cache)",
      ".DS_Store (macOS metadata)",
      "Thumbs.db (Windows thumbnails)",
      "*.pyc (Python compiled)",
      "*.class (Java compiled)",
      "*.o (Object files)",
      "*.obj (Object files)",
      "bin/ (Binary output)",
      "obj/ (Object output)",
      "build/ (Build output)",
      "dist/ (Distribution)",
  };
  return items;
}

std::string QuickAddPattern(const std::string& item) {
  std::string pattern = item.substr(0, item.find(' '));
  // Only an item starting with a blank gets here; when it has no '(' the whole item is kept, as it
  // is above when it has no blank.
  if (pattern.empty()) pattern = item.substr(0, item.find('('));
  return TrimTrailingSpace(pattern);
}

}  // namespace Tarnwell
