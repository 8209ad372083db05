#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Tarnwell {

// One page of the built-in user guide: its tab label, its heading (the banner's second line) and
// its whole text, which begins with the banner.
struct HelpPage {
  std::string_view tabLabel;
  std::string_view heading;
  std::string text;
};

// The seven pages in the order the help dialog shows them.
const std::vector<HelpPage>& HelpPages();

// One line of the key table on the "Tips & Tricks" page.
struct HelpKeyLine {
  std::string_view group;  // the group heading, on the group's first line only
  std::string_view keys;
  std::string_view description;
};

// The key table, line for line.
const std::vector<HelpKeyLine>& HelpKeyTable();

// The key table's line of keys and description as the page shows it, indented under its group.
std::string HelpKeyLineText(const HelpKeyLine& line);

}  // namespace Tarnwell
