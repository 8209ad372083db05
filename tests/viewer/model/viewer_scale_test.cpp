// The pieces that let the viewer colour a pane a stretch at a time and count long lines in
// one pass: layered colours against a character-by-character painter, the character cursor
// against the one-off count, and the structure path read a line at a time.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "viewer/model/caret_status.h"
#include "viewer/model/display_characters.h"
#include "viewer/model/layered_colours.h"

namespace Tarnwell {
namespace {

constexpr int32_t kNone = -1;

// What applying the layers one after another leaves on each character of a text of length.
std::vector<int32_t> Painted(const std::vector<std::vector<ColourSpan>>& layers, int32_t length) {
  std::vector<int32_t> colours(static_cast<size_t>(length), kNone);
  for (const auto& layer : layers)
    for (const ColourSpan& span : layer)
      for (int32_t i = std::max(span.start, 0); i < std::min(span.end, length); ++i) colours[i] = span.colour;
  return colours;
}

std::vector<int32_t> Painted(const std::vector<ColourSpan>& spans, int32_t length) {
  return Painted(std::vector<std::vector<ColourSpan>>{spans}, length);
}

TEST(ViewerLayeredColours, ALaterLayerWinsAndTouchingSpansOfOneColourJoin) {
  const struct {
    std::vector<std::vector<ColourSpan>> layers;
    std::vector<ColourSpan> spans;
  } cases[] = {
      {{{{0, 3, 1}, {3, 5, 1}, {6, 8, 2}}}, {{0, 5, 1}, {6, 8, 2}}},             // joined; a gap stays
      {{{{0, 10, 1}}, {{2, 4, 2}, {6, 7, 3}}}, {{0, 2, 1}, {2, 4, 2}, {4, 6, 1}, {6, 7, 3}, {7, 10, 1}}},
      {{{{2, 4, 1}, {6, 8, 1}}, {{0, 10, 2}}}, {{0, 10, 2}}},                    // covered whole
      {{{{0, 4, 1}}, {{4, 8, 1}}}, {{0, 8, 1}}},                                 // joined across layers
      {{{{5, 9, 1}, {0, 2, 3}}, {{1, 6, 2}, {9, 9, 4}}}, {{0, 1, 3}, {1, 6, 2}, {6, 9, 1}}},  // any order; empty dropped
      {{{}, {{3, 4, 1}}}, {{3, 4, 1}}},
  };
  for (const auto& c : cases) {
    LayeredColours colours;
    for (const auto& layer : c.layers) colours.Lay(layer);
    EXPECT_EQ(colours.Spans(), c.spans);
  }
}

// Many random layers as the viewer lays them (syntax, rows, marks, moved blocks): the spans and
// every stretch of them paint what applying the layers in turn paints.
TEST(ViewerLayeredColours, StretchesColourAsTheWholeDoes) {
  std::mt19937 random(7);
  constexpr int32_t kLength = 400;
  for (int round = 0; round < 50; ++round) {
    std::vector<std::vector<ColourSpan>> layers(4);
    LayeredColours colours;
    for (auto& layer : layers) {
      for (int32_t at = static_cast<int32_t>(random() % 20); at < kLength;) {
        const int32_t end = at + 1 + static_cast<int32_t>(random() % 30);
        layer.push_back({at, end, static_cast<int32_t>(random() % 3)});
        at = end + static_cast<int32_t>(random() % 40);
      }
      std::shuffle(layer.begin(), layer.end(), random);
      colours.Lay(layer);
    }
    const std::vector<int32_t> whole = Painted(layers, kLength);
    ASSERT_EQ(Painted(colours.Spans(), kLength), whole);
    for (size_t i = 1; i < colours.Spans().size(); ++i) {
      const ColourSpan& a = colours.Spans()[i - 1];
      const ColourSpan& b = colours.Spans()[i];
      ASSERT_LE(a.end, b.start);
      ASSERT_FALSE(a.end == b.start && a.colour == b.colour);
    }
    const int32_t from = static_cast<int32_t>(random() % kLength);
    const int32_t to = from + static_cast<int32_t>(random() % (kLength - from + 1));
    std::vector<int32_t> expected(whole.size(), kNone);
    std::copy(whole.begin() + from, whole.begin() + to, expected.begin() + from);
    ASSERT_EQ(Painted(colours.Within(from, to), kLength), expected) << from << ".." << to;
  }
}

TEST(ViewerCharacterCursor, AnswersAsTheOneOffCountInEitherDirection) {
  const std::string text = "a\xC3\xA9" "b\xE2\x82\xAC" "c\xF0\x9F\x98\x80" "d";  // a é b € c 😀 d
  for (bool codePoints : {true, false}) {
    const DisplayCharacters characters(codePoints);
    CharacterCursor cursor(characters, text);
    std::vector<size_t> offsets;
    for (size_t i = 0; i <= text.size(); ++i) offsets.push_back(i);
    for (size_t i = text.size() + 1; i-- > 0;) offsets.push_back(i);
    offsets.insert(offsets.end(), {3, 12, 0, text.size(), 5});
    for (size_t offset : offsets) {
      const int32_t expected =
          offset == text.size() ? characters.Length(text) : characters.CharacterOfByte(text, offset);
      EXPECT_EQ(cursor.CharacterOfByte(offset), expected) << codePoints << " at " << offset;
    }
  }
}

// The status line reads the caret's line and the lines above it up to its outermost key, not
// the whole pane.
TEST(ViewerStructurePath, ReadsOnlyTheLinesItNeeds) {
  std::vector<std::string> lines(100000, "    9 |     \"filler\": 1,");
  lines[99000] = "    1 | \"outer\": {";
  lines[99001] = "    2 |   \"inner\": {";
  lines[99002] = "    3 |     \"key\": 1";
  size_t reads = 0;
  const auto lineAt = [&](size_t k) {
    ++reads;
    return lines[k];
  };
  EXPECT_EQ(StructurePathLabel(lines.size(), lineAt, 99002), "Path: outer > inner");
  EXPECT_EQ(reads, 3u);
  EXPECT_EQ(StructurePathLabel(lines.size(), lineAt, lines.size()), std::nullopt);
}

}  // namespace
}  // namespace Tarnwell
