#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Tarnwell {

// The fixed texts of the About box.

// One section of the feature list: a heading and its items in order.
struct AboutSection {
  std::string_view heading;
  std::vector<std::string_view> items;
};

// "Sources" (5 items), "Comparison" (6), "Output" (5), in that order.
const std::vector<AboutSection>& AboutFeatureSections();

// An item as its line shows it: "  * " and the item.
std::string AboutItemLine(std::string_view item);

inline constexpr std::string_view kAboutTitle = "About Tarnwell";
inline constexpr std::string_view kAboutProductName = "Tarnwell";

// "Version 1.9.3   -   " and the product's one-line tagline.
std::string AboutVersionLine();

// "Contact: <address>  |  Built with <build>  |  wxWidgets 3.2".
std::string AboutFooterLine();

}  // namespace Tarnwell
