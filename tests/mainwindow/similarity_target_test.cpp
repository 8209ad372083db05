// Which file "Find Similar Files" proposes for the selected row.
#include "mainwindow/model/similarity_target.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

// Every instance built here is local; the cases standing for remote copies differ only by an empty
// absolute path.
FileInstance Instance(bool exists, std::string absolutePath) {
  FileInstance instance;
  instance.exists = exists;
  instance.isLocal = true;
  instance.absolutePath = std::move(absolutePath);
  return instance;
}

// The target is the absolute path of the first instance that exists and has a path, in source
// order, or empty when none does: absent, /b/x, /c/x gives /b/x.
TEST(SimilarityTargetTest, TheFirstPresentLocalCopyInSourceOrder) {
  const struct {
    const char* name;
    std::vector<FileInstance> instances;
    const char* target;
  } cases[] = {
      {"several local sources", {Instance(false, ""), Instance(true, "/b/x"), Instance(true, "/c/x")}, "/b/x"},
      {"remote before local", {Instance(true, ""), Instance(true, "/b/x")}, "/b/x"},
      {"remote sources only", {Instance(true, ""), Instance(true, "")}, ""},
      {"absent everywhere", {Instance(false, "/a/x")}, ""},
      {"no instances", {}, ""},
  };
  for (const auto& c : cases) {
    ComparisonResult row;
    row.relativePath = "x";
    row.instances = c.instances;
    EXPECT_EQ(SimilarityTargetOf(row), c.target) << c.name;
  }
}

}  // namespace
}  // namespace Tarnwell
