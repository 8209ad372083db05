// The console's compare of two trees of 100,000 small files against diff -rq.
#include <gtest/gtest.h>

#include "cli/cli_test_support.h"
#include "cli/tree_differences.h"

namespace Tarnwell {
namespace {

using TestKit::RunShell;

// 300 folders of 334 files (100,200), then in the copy: same-size edits, longer
// files, removed and added files, a removed folder and a whitespace-only
// change.
constexpr const char* kMakeTrees = R"(python3 - <<'PY'
import os, shutil
for f in range(300):
    d = "left/f%03d" % f
    os.makedirs(d)
    for n in range(334):
        with open("%s/n%03d.txt" % (d, n), "w") as out:
            out.write("file %d in folder %d\n" % (n, f) * (1 + n % 3))
shutil.copytree("left", "right")
for f in range(0, 300, 7):
    d = "right/f%03d" % f
    with open(d + "/n001.txt", "r+") as out: out.write("F")
    with open(d + "/n002.txt", "a") as out: out.write("more\n")
    os.remove(d + "/n003.txt")
    with open(d + "/added.txt", "w") as out: out.write("new\n")
    with open(d + "/n004.txt", "w") as out: out.write("file  4 in folder %d\r\n" % f * 2)
shutil.rmtree("right/f299")
os.makedirs("right/f299")
PY)";

TEST(LargeTreeTest, HundredThousandFilesAgreeWithDiffRq) {
  TestKit::CliSandbox sandbox;
  ASSERT_EQ(RunShell(kMakeTrees).exitCode, 0);
  const TestKit::TreeDifferences expected = TestKit::DiffRqDifferences("left", "right");
  ASSERT_GT(expected.size(), 500u);
  EXPECT_EQ(TestKit::ConsoleDifferences({"left", "right"}), expected);
}

}  // namespace
}  // namespace Tarnwell
