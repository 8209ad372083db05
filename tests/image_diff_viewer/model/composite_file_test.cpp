// Saving the composite: the format follows the extension (as identify reads it back), and a
// failed save leaves what was there.
#include "image_diff_viewer/model/composite_file.h"

#include <gtest/gtest.h>

#include "engine/similarity/grey_image.h"
#include "image_diff_viewer/model/test_pictures.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ShellQuote;

TEST(CompositeFile, FormatFollowsTheExtension) {
  RegisterImageHandlers();
  TestKit::ScopedTempDir dir;
  const wxImage picture = TestKit::SmoothPicture(64, 48);
  for (const auto& [name, format] : {std::pair<std::string, std::string>{"out.png", "PNG 64x48"},
                                     {"out.jpg", "JPEG 64x48"},
                                     {"OUT.JPG", "JPEG 64x48"}}) {
    ASSERT_TRUE(SaveCompositeImage(picture, dir / name)) << name;
    EXPECT_EQ(TestKit::RunShell("/usr/bin/identify -format '%m %wx%h' " + ShellQuote(dir / name)).out, format);
  }

  TestKit::WriteFile(dir / "keep.xyz", "old");
  EXPECT_FALSE(SaveCompositeImage(picture, dir / "keep.xyz"));
  EXPECT_EQ(TestKit::ReadFile(dir / "keep.xyz"), "old");
  EXPECT_FALSE(SaveCompositeImage(picture, dir / "no_extension"));
  EXPECT_FALSE(SaveCompositeImage(picture, dir / "missing/folder.png"));
}

}  // namespace
}  // namespace Tarnwell
