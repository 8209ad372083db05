#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace Tarnwell {

// out[i] = min(4 * |left[i] - right[i]|, 255) for the count bytes of two RGB buffers: equal
// bytes give black, a channel apart by 64 or more gives full intensity.
void DiffRgbBytes(const std::uint8_t* left, const std::uint8_t* right, std::size_t count, std::uint8_t* out);

// The pixels of an RGB buffer with any of their three bytes non-zero.
std::uint64_t CountLitPixels(const std::uint8_t* rgb, std::uint64_t pixels);

// An image's info line: "%dx%d", "  |  %.1f MB" or "  |  %llu KB" when a file is at path, then
// "  |  " and the upper-case extension when the file name has one, then "   -   " and the path.
std::string DescribeImageLine(int width, int height, const std::string& path);

// The statistics line of two loaded images and their difference.
std::string DifferenceStatsLine(int leftWidth, int leftHeight, int rightWidth, int rightHeight,
                                std::uint64_t differentPixels, std::uint64_t diffPixels);
// The statistics line of two loaded images without a difference image.
std::string DifferentSizesStatsLine(int leftWidth, int leftHeight, int rightWidth, int rightHeight);

inline constexpr char kLoadTwoImagesText[] = "Load two images to compare.";

}  // namespace Tarnwell
