/*
 * Turns two RGB buffers into a difference image and formats the text lines the compare view shows
 * about the images. DiffRgbBytes writes an amplified per-byte gap, and CountLitPixels then counts
 * the non-black pixels of that image. DifferenceStatsLine turns that count into a percentage of
 * the difference image's pixels. The numeric parts of every line go through Printed, a fixed
 * 256-byte snprintf wrapper.
 */
#include "compare/model/pixel_diff.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Tarnwell {
namespace {

template <typename... Args>
std::string Printed(const char* format, Args... args) {
  char buffer[256];
  const int length = std::snprintf(buffer, sizeof buffer, format, args...);
  // snprintf returns the length it would have written, so longer output is cut to the 255 bytes
  // the buffer holds, and a negative error result gives an empty string.
  return std::string(buffer, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof buffer) - 1)));
}

}  // namespace

void DiffRgbBytes(const std::uint8_t* left, const std::uint8_t* right, std::size_t count, std::uint8_t* out) {
  for (std::size_t i = 0; i < count; ++i) {
    const int apart = left[i] > right[i] ? left[i] - right[i] : right[i] - left[i];
    // Bytes 100 and 130 are 30 apart and give 120; bytes 10 and 80 are 70 apart, 280 is clamped to
    // 255.
    out[i] = static_cast<std::uint8_t>(std::min(apart * 4, 255));
  }
}

// rgb must hold 3 × pixels bytes; zero pixels gives 0.
std::uint64_t CountLitPixels(const std::uint8_t* rgb, std::uint64_t pixels) {
  std::uint64_t lit = 0;
  for (std::uint64_t pixel = 0; pixel < pixels; ++pixel, rgb += 3)
    if (rgb[0] != 0 || rgb[1] != 0 || rgb[2] != 0) ++lit;
  return lit;
}

std::string DescribeImageLine(int width, int height, const std::string& path) {
  std::string line = Printed("%dx%d", width, height);
  const std::filesystem::path file = std::filesystem::u8path(path);
  std::error_code error;
  if (std::filesystem::is_regular_file(file, error)) {
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error) {
      // Sizes from 1048576 bytes up show in MB with one decimal, e.g. 1572864 gives "1.5 MB";
      // smaller sizes show whole KB rounded down, so 1048575 bytes gives "1023 KB" and 1023 bytes
      // gives "0 KB".
      if (size > 1048575)
        line += Printed("  |  %.1f MB", static_cast<double>(size) / 1048576.0);
      else
        line += Printed("  |  %llu KB", static_cast<unsigned long long>(size / 1024));
    }
  }
  // Only '/' separates the name; without one find_last_of gives npos, npos + 1 wraps to 0, and the
  // whole path is the name.
  const std::string name = path.substr(path.find_last_of('/') + 1);
  const std::size_t dot = name.find_last_of('.');
  // A name ending in '.' gets no extension part; "photo.jpeg" gives "JPEG".
  if (dot != std::string::npos && dot + 1 < name.size()) {
    std::string extension = name.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    line += "  |  " + extension;
  }
  return line + "   -   " + path;
}

std::string DifferenceStatsLine(int leftWidth, int leftHeight, int rightWidth, int rightHeight,
                                std::uint64_t differentPixels, std::uint64_t diffPixels) {
  // A zero diffPixels gives 0 % instead of dividing by zero; 250 of 1000 pixels gives 25.0 %.
  const double share = diffPixels == 0 ? 0.0 : static_cast<double>(differentPixels) * 100.0 / static_cast<double>(diffPixels);
  return Printed("Images: %dx%d vs %dx%d  |  %llu pixels different (%.1f%%)", leftWidth, leftHeight, rightWidth,
                 rightHeight, static_cast<unsigned long long>(differentPixels), share);
}

std::string DifferentSizesStatsLine(int leftWidth, int leftHeight, int rightWidth, int rightHeight) {
  return Printed("Images: %dx%d vs %dx%d  |  Different sizes  -  aligned to smaller", leftWidth, leftHeight, rightWidth,
                 rightHeight);
}

}  // namespace Tarnwell
