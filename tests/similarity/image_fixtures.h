#pragma once
#include <string>
#include <vector>

namespace Tarnwell::TestKit {

// Runs ImageMagick's convert with the given arguments (a fixed shell text) and fails the
// test when it is missing or fails. The convert on PATH may be a stand-in, so the real
// one is called by its full path.
void Convert(const std::string& arguments);

// Makes, in folder: "photo.png" (a photo-like picture), "photo_small.jpg" (the same picture
// resized and re-encoded as JPEG) and "unrelated.png" (a drawing of something else).
void MakePhotoTrio(const std::string& folder);

// Makes columns × rows distinct smooth random pictures of 64 × 64 pixels in folder, named
// prefix + "000.png", prefix + "001.png", … (tiles of one blurred noise field), and returns
// their paths in name order.
std::vector<std::string> MakeTiles(const std::string& folder, const std::string& prefix, int columns, int rows);

}  // namespace Tarnwell::TestKit
