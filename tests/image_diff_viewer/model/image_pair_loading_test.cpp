// Loading the pair: broken files, files refused by the pixel cap and formats whose size the
// header reader cannot tell fail with the log line, as the similarity matchers decide.
#include "image_diff_viewer/model/image_pair_loading.h"

#include <gtest/gtest.h>

#include "engine/similarity/grey_image.h"
#include "similarity/image_fixtures.h"
#include "support/log_capture.h"
#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ShellQuote;

TEST(ImagePairLoading, FilesThatDoNotDecodeOrAreRefusedFailTheLoad) {
  RegisterImageHandlers();
  TestKit::ScopedTempDir dir;
  const std::string good = dir / "good.png";
  const std::string big = dir / "big.png";
  const std::string pcx = dir / "picture.pcx";
  TestKit::Convert("-size 20x10 xc:green " + ShellQuote(good));
  TestKit::Convert("-size 200x100 xc:green " + ShellQuote(big));
  TestKit::Convert("-size 20x10 xc:green " + ShellQuote(pcx));
  TestKit::WriteFile(dir / "broken.png", "\x89PNG\r\n\x1a\n not really");
  ASSERT_TRUE(LoadImagePair(good, big));

  const std::string missing = dir / "missing.png";
  for (const std::string& bad : {missing, dir / "broken.png", pcx}) {
    TestKit::LogCapture log;
    EXPECT_FALSE(LoadImagePair(good, bad)) << bad;
    EXPECT_TRUE(log.HasLine("ERROR", "Failed to load image: " + bad)) << log.Text();
    EXPECT_FALSE(LoadImagePair(bad, good)) << bad;
  }

  TestKit::ScopedSetting cap("Similarity/MaxImagePixels", "19999");
  TestKit::LogCapture log;
  EXPECT_FALSE(LoadImagePair(good, big));
  EXPECT_TRUE(log.HasLine("WARNING", "declares 200 x 100 pixels")) << log.Text();
  EXPECT_TRUE(log.HasLine("ERROR", "Failed to load image: " + big)) << log.Text();
}

}  // namespace
}  // namespace Tarnwell
