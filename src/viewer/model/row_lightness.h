#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Tarnwell {

// Rates how significant a line is (0 and up) for a file extension (with its dot, ".cpp") and
// the line's text; the grammar rules answer it, and until then every line scores 5.
using LineSignificanceScorer = std::function<int(const std::string& extension, const std::string& lineText)>;

inline constexpr int kDefaultLineSignificance = 5;

// A scorer that answers kDefaultLineSignificance for every line.
LineSignificanceScorer DefaultLineSignificanceScorer();

// The lightness of a collapsed-marker line's background (the theme's majority colour).
inline constexpr int32_t kCollapsedMarkerLightness = 95;

// The lightness that leaves a colour as it is.
inline constexpr int32_t kUnchangedLightness = 100;

// The lightness of a highlighted line of significance s: 150 − 10·s within 60..148
// (100 leaves the colour as it is, lower darkens, higher lightens).
int32_t SignificanceLightness(int significance);

// The part of path from its last '.', when that dot comes after the last '/' or '\'; else "".
std::string FileExtensionOf(const std::string& path);

}  // namespace Tarnwell
