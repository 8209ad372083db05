/*
 * Checks ApplyAlignmentPrefix, which gives each scanned file a match path with a leading folder
 * prefix removed while its listed relativePath stays as scanned. ListingOf builds a listing from
 * bare paths, and each test reads MatchPath after one or more prefixes are applied in turn.
 */
#include "engine/alignment_rewrite.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

std::vector<ScannedFile> ListingOf(const std::vector<std::string>& paths) {
  std::vector<ScannedFile> listing;
  for (const std::string& path : paths) {
    ScannedFile file;
    file.info.relativePath = path;
    listing.push_back(file);
  }
  return listing;
}

TEST(AlignmentRewriteTest, StripsThePrefixAndKeepsTheListedPath) {
  std::vector<ScannedFile> listing =
      ListingOf({"backup/2024/src/a.c", "Backup/2024", "Other/x.c", "BACKUP/2024/b.c", "backup/2024/"});
  ApplyAlignmentPrefix(listing, "Backup/2024");
  // Case is ignored, but the prefix must be followed by a slash and a further name: "Backup/2024"
  // itself and "backup/2024/" keep their paths.
  const char* expected[] = {"src/a.c", "Backup/2024", "Other/x.c", "b.c", "backup/2024/"};
  for (size_t i = 0; i < listing.size(); ++i) EXPECT_EQ(listing[i].MatchPath(), expected[i]) << i;
  EXPECT_EQ(listing[0].info.relativePath, "backup/2024/src/a.c");
  EXPECT_EQ(listing[2].alignedPath, "");  // unchanged paths carry no second copy
}

// A backslash is part of a Linux name: "back\\slash.txt" and "back/slash.txt" stay two paths.
TEST(AlignmentRewriteTest, BackslashesStayInTheirNames) {
  std::vector<ScannedFile> listing = ListingOf({"back\\slash.txt", "back/slash.txt", "x\\y/z.c"});
  ApplyAlignmentPrefix(listing, "");
  EXPECT_EQ(listing[0].MatchPath(), "back\\slash.txt");
  ApplyAlignmentPrefix(listing, "x\\y/");
  const char* expected[] = {"back\\slash.txt", "back/slash.txt", "z.c"};
  for (size_t i = 0; i < listing.size(); ++i) EXPECT_EQ(listing[i].MatchPath(), expected[i]) << i;
  // Only a forward slash ends the prefix, so "back" strips "back/slash.txt" but leaves
  // "back\slash.txt" whole.
  ApplyAlignmentPrefix(listing, "back");
  EXPECT_EQ(listing[0].MatchPath(), "back\\slash.txt");
  EXPECT_EQ(listing[1].MatchPath(), "slash.txt");
}

}  // namespace
}  // namespace Tarnwell
