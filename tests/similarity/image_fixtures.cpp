#include "similarity/image_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell::TestKit {
namespace {

const char* const kConvert = "/usr/bin/convert";

[[maybe_unused]] ::testing::Environment* const privateUserFolders =
    ::testing::AddGlobalTestEnvironment(new PrivateUserFolders);

// Image tests never need a display: run them as on a machine without one.
const bool headless = [] {
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  return true;
}();

}  // namespace

// wxWidgets keeps a few bytes of per-thread state for each pool worker that has decoded an
// image and frees them only for its own threads: not a leak of ours (read by LeakSanitizer
// in sanitizer builds).
extern "C" const char* __lsan_default_suppressions() { return "leak:libwx_baseu\n"; }

void Convert(const std::string& arguments) {
  static const bool isImageMagick = RunShell(std::string(kConvert) + " -version").out.find("ImageMagick") != std::string::npos;
  ASSERT_TRUE(isImageMagick) << kConvert << " is not ImageMagick (scripts/packages/similarity.txt installs it)";
  CommandOutput result = RunShell(std::string(kConvert) + " " + arguments + " 2>&1");
  ASSERT_EQ(result.exitCode, 0) << "convert " << arguments << "\n" << result.out;
}

void MakePhotoTrio(const std::string& folder) {
  std::string photo = ShellQuote(folder + "/photo.png");
  Convert("rose: -resize 280x184 " + photo);  // ImageMagick's built-in photograph
  Convert(photo + " -resize 140x92 -quality 80 " + ShellQuote(folder + "/photo_small.jpg"));
  Convert("wizard: -resize 280x184! " + ShellQuote(folder + "/unrelated.png"));
}

std::vector<std::string> MakeTiles(const std::string& folder, const std::string& prefix, int columns, int rows) {
  std::string size = std::to_string(columns * 64) + "x" + std::to_string(rows * 64);
  // One thread: several would each start the seeded noise afresh and repeat it.
  Convert("-limit thread 1 -seed 5 -size " + size + " xc: +noise Random -blur 0x5 -crop 64x64 +repage -auto-level +adjoin " +
          ShellQuote(folder + "/" + prefix + "%03d.png"));
  std::vector<std::string> paths;
  for (int i = 0; i < columns * rows; ++i) {
    std::string number = std::to_string(i);
    paths.push_back(folder + "/" + prefix + std::string(3 - std::min<size_t>(3, number.size()), '0') + number + ".png");
  }
  return paths;
}

}  // namespace Tarnwell::TestKit
