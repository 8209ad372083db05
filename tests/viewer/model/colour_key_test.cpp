/*
 * Checks the colour key legend: four fixed captions, plus one minority-variant caption per cluster
 * colour, capped at four.
 */
#include "viewer/model/colour_key.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

std::vector<std::string> Captions(size_t clusters) {
  std::vector<std::string> captions;
  for (const ColourKeyEntry& entry : ColourKeyEntries(clusters)) captions.push_back(entry.caption);
  return captions;
}

TEST(ColourKeyEntries, AMinorityEntryPerClusterColourUpToFour) {
  EXPECT_EQ(Captions(2), (std::vector<std::string>{"Identical", "Common version (others differ)", "Minority variant A",
                                                   "Minority variant B", "Moved (from)", "Moved (to)"}));
  EXPECT_EQ(Captions(6).size(), 8u);
  EXPECT_EQ(Captions(6)[5], "Minority variant D");
  // For six clusters, the sixth entry uses the cluster colour with zero-based index 3.
  EXPECT_EQ(ColourKeyEntries(6)[5], (ColourKeyEntry{"Minority variant D", KeyColour::Cluster, 3}));
  EXPECT_EQ(Captions(0).size(), 4u);
}

}  // namespace
}  // namespace Tarnwell
