// The STL and OBJ readers: facet counts against admesh, fans and computed normals, framing, the
// variant's facet layout, and refusals of broken or oversized files.
#include "compare/model/model_file_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <regex>

#include <unistd.h>

#include "compare/model_fixtures.h"
#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::AsciiStl;
using TestKit::BinaryStl;
using TestKit::CubeFacets;
using TestKit::ScopedSetting;
using TestKit::ScopedTempDir;
using TestKit::TetrahedronFacets;
using TestKit::WriteFile;

// Registers PrivateUserFolders as a global environment for every test in this binary; the test
// framework takes ownership, and the variable exists only to run the registration.
[[maybe_unused]] ::testing::Environment* const privateUserFolders =
    ::testing::AddGlobalTestEnvironment(new TestKit::PrivateUserFolders);

// The "Number of facets" admesh reports for the file as read (before any repair), or -1.
int AdmeshFacetCount(const std::string& path) {
  // Runs admesh with its output and errors in one pipe; the unique_ptr closes the pipe with pclose
  // on every return.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("admesh '" + path + "' 2>&1").c_str(), "r"), pclose);
  if (!pipe) return -1;
  std::string output;
  std::array<char, 4096> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) output.append(buffer.data(), n);
  std::smatch match;
  // Without a "Number of facets" line, as when admesh is missing or rejects the file, the result
  // is -1 and the comparison with the reader fails.
  if (!std::regex_search(output, match, std::regex("Number of facets\\s*:\\s*(\\d+)"))) return -1;
  return std::stoi(match[1]);
}

// Upper-cases ASCII letters only, giving an STL whose keywords are all capitals.
std::string AsciiLowerToUpper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

TEST(ModelFileReaderTest, StlFacetCountsAgreeWithAdmesh) {
  ScopedTempDir dir;
  struct File {
    std::string name;
    std::string bytes;
  };
  // The binary tetrahedron's header begins with "solid", so the reader cannot tell binary from
  // ASCII by that word alone.
  const File files[] = {
      {"cube_binary.stl", BinaryStl(CubeFacets())},
      {"cube_ascii.stl", AsciiStl(CubeFacets())},
      {"tetra_binary.stl", BinaryStl(TetrahedronFacets(), "solid but binary")},
      {"tetra_ascii.stl", AsciiStl(TetrahedronFacets())},
      {"cube_upper.stl", AsciiLowerToUpper(AsciiStl(CubeFacets()))},
  };
  for (const File& file : files) {
    const std::string path = dir / file.name;
    WriteFile(path, file.bytes);
    const LoadedModel model = ReadModelFile(path, FacetOrder::kNormalFirst);
    EXPECT_EQ(model.message, "") << file.name;
    EXPECT_EQ(static_cast<int>(model.facets.size()), AdmeshFacetCount(path)) << file.name;
  }
}

TEST(ModelFileReaderTest, ReadsTheExampleThatComesWithAdmesh) {
  const std::string example = "/usr/share/doc/admesh/examples/block.stl";  // "SOLID", "FACET NORMAL", ...
  // Skips rather than fails where the admesh examples are not installed.
  if (::access(example.c_str(), R_OK) != 0) GTEST_SKIP() << example << " is not installed";
  const LoadedModel model = ReadModelFile(example, FacetOrder::kNormalFirst);
  EXPECT_EQ(model.message, "");
  EXPECT_EQ(static_cast<int>(model.facets.size()), AdmeshFacetCount(example));
}

TEST(ModelFileReaderTest, FramesTheModelAndLaysFacetsOutForTheCanvas) {
  ScopedTempDir dir;
  WriteFile(dir / "tetra.stl", BinaryStl(TetrahedronFacets()));
  const LoadedModel plain = ReadModelFile(dir / "tetra.stl", FacetOrder::kNormalLast);
  ASSERT_EQ(plain.facets.size(), 4u);
  // Each corner lies sqrt(0.75) from the centre (0.5, 0.5, 0.5), e.g. (0,0,0) is 0.5 away on each
  // axis, and the scale is the reciprocal of that distance.
  EXPECT_EQ(plain.centre, (ModelVector{0.5f, 0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(plain.scale, 1.0f / std::sqrt(0.75f));  // every corner is that far from the centre
  EXPECT_EQ(FacetNormal(plain.facets[0], FacetOrder::kNormalLast), (ModelVector{0, 0, -1}));
  EXPECT_EQ(FacetVertex(plain.facets[0], 1, FacetOrder::kNormalLast), (ModelVector{0, 1, 0}));
  // With kNormalLast the normal follows the three vertices, at values 9 to 11.
  EXPECT_EQ(plain.facets[0].values[9], 0.0f);
  EXPECT_EQ(plain.facets[0].values[11], -1.0f);
}

TEST(ModelFileReaderTest, ObjFacesBecomeFansWithNormalsComputedWhenAbsent) {
  ScopedTempDir dir;
  // A unit square as one four-corner face without normals, a triangle with "v//vn" normals and
  // one with negative indices; comments, groups and texture lines are skipped.
  WriteFile(dir / "shapes.OBJ",
            "# square\r\no square\nv 0 0 0\nv 2 0 0\nv 2 2 0\nv 0 2 0\nvt 0 0\nf 1 2 3 4\n"
            "vn 0 0 -1\nf 1//1 3//1 2//1\nf -4/1 -3/1 -2/1\n");
  const LoadedModel model = ReadModelFile(dir / "shapes.OBJ", FacetOrder::kNormalFirst);
  ASSERT_EQ(model.message, "");
  ASSERT_EQ(model.facets.size(), 4u);
  // The four-corner face becomes the fan (1,2,3), (1,3,4), so facet 1 is the second triangle.
  EXPECT_EQ(FacetVertex(model.facets[1], 0, FacetOrder::kNormalFirst), (ModelVector{0, 0, 0}));
  EXPECT_EQ(FacetVertex(model.facets[1], 1, FacetOrder::kNormalFirst), (ModelVector{2, 2, 0}));
  EXPECT_EQ(FacetVertex(model.facets[1], 2, FacetOrder::kNormalFirst), (ModelVector{0, 2, 0}));
  // Normals absent from the file are computed from the corners, so the square's first triangle
  // gets (0, 0, 1).
  EXPECT_EQ(FacetNormal(model.facets[0], FacetOrder::kNormalFirst), (ModelVector{0, 0, 1}));
  EXPECT_EQ(FacetNormal(model.facets[2], FacetOrder::kNormalFirst), (ModelVector{0, 0, -3}));
  // Negative indices count back from the last vertex read: with four vertices, -4, -3 and -2 are
  // vertices 1, 2 and 3.
  EXPECT_EQ(FacetNormal(model.facets[3], FacetOrder::kNormalFirst), (ModelVector{0, 0, 1}));
  EXPECT_EQ(model.centre, (ModelVector{1, 1, 0}));
  // The bounds run from (0,0,0) to (2,2,0), so the centre is (1,1,0) and each corner lies sqrt(2)
  // from it.
  EXPECT_FLOAT_EQ(model.scale, 1.0f / std::sqrt(2.0f));
}

TEST(ModelFileReaderTest, BrokenFilesGiveAReasonAndNoFacets) {
  std::string cube = BinaryStl(CubeFacets());
  std::string huge = BinaryStl(CubeFacets());
  // Bytes 80 to 83 hold the little-endian facet count after the 80-byte header. A binary STL needs
  // 84 bytes plus 50 per facet, so 12 facets need 684 and this count needs 214748364834.
  huge[80] = huge[81] = huge[82] = huge[83] = '\xff';  // claims 4294967295 facets
  std::string withNan = BinaryStl(TetrahedronFacets());
  // Overwrites the first vertex coordinate of facet 1, which starts after its 12-byte normal.
  withNan.replace(84 + 12, 4, "\x00\x00\xc0\x7f", 4);
  struct Case {
    std::string name;
    std::string bytes;
    std::string message;
  };
  // Each refusal names its cause, and OBJ messages give the 1-based line. A corner index of 0, one
  // counting back past the first vertex, one beyond the vertices read, or a normal index with no
  // "vn" before it all get the same corner message.
  const Case cases[] = {
      {"short.stl", cube.substr(0, cube.size() - 1),
       "Cannot read model: the binary STL holds 683 bytes, but its header counts 12 facets (684 bytes)"},
      {"huge.stl", huge, "Cannot read model: the binary STL holds 684 bytes, but its header counts 4294967295 facets "
                         "(214748364834 bytes)"},
      {"tiny.stl", "abc", "Cannot read model: the file holds 3 bytes, too few for a binary STL"},
      {"nan.stl", withNan, "Cannot read model: facet 1: a vertex coordinate is not a finite number"},
      {"cut.stl", "solid x\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0\n",
       "Cannot read model: facet 1: expected \"vertex\" and three numbers"},
      {"empty.stl", "solid nothing\nendsolid nothing\n", "Cannot read model: the file holds no triangles"},
      {"far.obj", "v 0 0 0\nv 1 0 0\nf 1 2 3\n", "Cannot read model: line 3: face corner \"3\" names no vertex read before it"},
      {"zero.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n",
       "Cannot read model: line 4: face corner \"0\" names no vertex read before it"},
      {"back.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -4 1 2\n",
       "Cannot read model: line 4: face corner \"-4\" names no vertex read before it"},
      {"normal.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1//1 2 3\n",
       "Cannot read model: line 4: face corner \"1//1\" names no vertex read before it"},
      {"line.obj", "v 0 0 0\nv 1 0 0\nf 1 2\n", "Cannot read model: line 3: a face needs at least three corners"},
      {"text.obj", "v 0 zero 0\n", "Cannot read model: line 1: expected three numbers after \"v\""},
      {"missing.stl", "", "Cannot read model: the file cannot be opened or read"},
  };
  ScopedTempDir dir;
  for (const Case& c : cases) {
    // missing.stl is never written, so opening it fails.
    if (c.name != "missing.stl") WriteFile(dir / c.name, c.bytes);
    const LoadedModel model = ReadModelFile(dir / c.name, FacetOrder::kNormalFirst);
    EXPECT_EQ(model.message, c.message) << c.name;
    EXPECT_TRUE(model.facets.empty()) << c.name;
  }
}

TEST(ModelFileReaderTest, TheSizeLimitRefusesLargeFilesAndCapsTheFacetCount) {
  ScopedTempDir dir;
  WriteFile(dir / "cube.stl", AsciiStl(CubeFacets()));
  WriteFile(dir / "fan.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3 1 2 3 1 2 3 1 2 3 1 2 3 1 2 3 1 2 3 1 2 3 1 2 3\n");
  {
    // The setting holds only inside this block; afterwards both files read fully again.
    ScopedSetting limit("Model/MaxFileBytes", "100");
    EXPECT_EQ(ReadModelFile(dir / "cube.stl", FacetOrder::kNormalFirst).message,
              "Cannot read model: the file is larger than the limit of 100 bytes (setting Model/MaxFileBytes)");
    // 100 bytes hold two facets of a binary STL: a fan of 27 corners asks for 25.
    EXPECT_EQ(ReadModelFile(dir / "fan.obj", FacetOrder::kNormalFirst).message,
              "Cannot read model: line 4: the model holds more than the limit of 2 facets");
  }
  EXPECT_EQ(ReadModelFile(dir / "cube.stl", FacetOrder::kNormalFirst).facets.size(), 12u);
  // A 27-corner face fans into 25 triangles once no limit applies.
  EXPECT_EQ(ReadModelFile(dir / "fan.obj", FacetOrder::kNormalFirst).facets.size(), 25u);
}

}  // namespace
}  // namespace Tarnwell
