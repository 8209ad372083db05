// When one more connection to a server pays for its login.
#include <gtest/gtest.h>

#include "sources/parallel_downloads.h"

namespace Tarnwell {
namespace {

constexpr int64_t kMiB = int64_t{1} << 20;

TEST(ParallelDownloadsTest, AnotherLoginPaysOnlyForMuchQueuedWork) {
  struct Case {
    int64_t files;
    int64_t bytes;
    int open;
    bool pays;
  };
  for (const Case& queued : {
           Case{38, 310 * 1024, 1, false},  // the tests' small tree
           Case{434, 12 * kMiB, 1, false},  // a copy of /usr/share/perl5's first 434 files
           Case{0, 0, 1, false},
           Case{501, 0, 1, true},
           Case{1000, 0, 2, false},
           Case{1001, 0, 2, true},
           Case{2000, 32 * kMiB, 3, true},  // 2,000 files of /usr/share/doc
           Case{8, 104 * kMiB, 3, true},    // eight files of 13 MiB
           Case{8, 104 * kMiB, 4, false},
           Case{1, 40 * kMiB, 1, true},  // one large file still queued while others download
       }) {
    SCOPED_TRACE(std::to_string(queued.files) + " files, " + std::to_string(queued.bytes) + " bytes, " +
                 std::to_string(queued.open) + " open");
    EXPECT_EQ(AnotherConnectionPays(QueuedDownloads{queued.files, queued.bytes}, queued.open), queued.pays);
  }
}

}  // namespace
}  // namespace Tarnwell
