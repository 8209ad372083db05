// The time budget of smart alignment against a slow source: the outcome is that of sampling
// the sources one after the other, however many workers the pool has.
#include <gtest/gtest.h>

#include "engine/smart_alignment.h"
#include "support/test_server.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ScopedServerProcess;
using TestKit::ScopedTempDir;

TEST(AlignmentBudgetTest, ASlowSourceBeforeTheLastSpendsTheBudget) {
  ScopedTempDir scratch, local;
  TestKit::WriteFile(local / "d/e/f.txt", "same\n");
  const std::string portFile = scratch / "port";
  ScopedServerProcess server(
      {"/usr/bin/python3", TARNWELL_SOURCE_DIR "/tests/engine/slow_page_server.py", portFile, "0.6"}, portFile);
  SourceLocation page;
  page.type = WEB_URL;
  page.location = "http://127.0.0.1:" + std::to_string(server.Port()) + "/slow";
  page.displayName = page.location;

  SmartAlignmentDetector detector;
  detector.timeLimitMs = 300;
  // Listed last, the slow page spends nothing that counts: the trees align.
  EXPECT_EQ(detector.Detect({SourceLocation(local.Path()), page}, ComparisonOptions()).levels, 3u);
  // Listed first, it takes the whole budget before the folder would start: no proposal,
  // though a second worker samples the folder at once.
  AlignmentResult spent = detector.Detect({page, SourceLocation(local.Path())}, ComparisonOptions());
  EXPECT_EQ(spent.levels, 0u);
  EXPECT_TRUE(spent.prefixes.empty());
}

}  // namespace
}  // namespace Tarnwell
