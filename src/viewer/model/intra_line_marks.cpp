/*
 * Marks, within each highlighted row of one pane, the bytes that differ from the most common other
 * version of that row across all panes. FindIntraLineMarks takes each row's text after " | " and
 * asks ReferenceText for the text to compare it with. ReferenceText builds that by a census of
 * keys over every pane. DifferingByteRuns then finds the byte runs outside a longest common
 * subsequence, and each run becomes a range of display characters. The census vector is reused and
 * cleared for every row, so the reference pointer it yields holds only until the next row.
 */
#include "viewer/model/intra_line_marks.h"

#include <algorithm>
#include <map>

#include "analysis/lcs_bit_table.h"
#include "platform/ascii_text.h"
#include "viewer/model/line_key.h"

namespace Tarnwell {
namespace {

constexpr const char* kPrefixSeparator = " | ";

// Each byte becomes its unsigned value 0..255, so bytes from 128 up do not turn negative as a
// plain char could.
std::vector<int32_t> ByteIds(const std::string& text) {
  return std::vector<int32_t>(reinterpret_cast<const unsigned char*>(text.data()),
                              reinterpret_cast<const unsigned char*>(text.data()) + text.size());
}

// How many of reference's words pair off with own words, each own word used once.
size_t SharedWordCount(const std::vector<std::string>& ownWords, const std::vector<std::string>& referenceWords) {
  // Each own word is counted, and a reference word pairs only while its count is above zero, so a
  // repeated word pairs at most as often as own holds it. Example: own "a a b" and reference "a a
  // a" share 2.
  std::map<std::string, size_t> unpaired;
  for (const std::string& word : ownWords) ++unpaired[word];
  size_t shared = 0;
  for (const std::string& word : referenceWords) {
    auto it = unpaired.find(word);
    if (it == unpaired.end() || it->second == 0) continue;
    --it->second;
    ++shared;
  }
  return shared;
}

bool WordsAlike(const std::string& own, const std::string& reference) {
  const std::vector<std::string> ownWords = SplitWords(own), referenceWords = SplitWords(reference);
  const size_t larger = std::max(ownWords.size(), referenceWords.size());
  // Two wordless texts count as alike. Otherwise at least 40 % must pair: with 5 words in the
  // larger list, 2 shared give 20 >= 20 (alike) and 1 gives 10 < 20 (not alike).
  return larger == 0 || 10 * SharedWordCount(ownWords, referenceWords) >= 4 * larger;
}

struct CensusEntry {
  std::string key;
  int32_t count = 0;
  std::string text;
};

// The highest count wins, and a tie goes to the smaller key in byte order, so the pick does not
// depend on census order. The result is null when the census is empty or its only entries are
// excluded.
const CensusEntry* MostFrequent(const std::vector<CensusEntry>& census, const std::string* excludedKey) {
  const CensusEntry* best = nullptr;
  for (const CensusEntry& entry : census) {
    if (excludedKey && entry.key == *excludedKey) continue;
    if (!best || entry.count > best->count || (entry.count == best->count && entry.key < best->key)) best = &entry;
  }
  return best;
}

// The text the own text of panes[pane] at row is compared with, or null when none differs.
const std::string* ReferenceText(std::vector<CensusEntry>& census, const std::vector<PaneRows>& panes, size_t pane,
                                 size_t row, const std::string& ownText, bool ignoreWhitespace) {
  census.clear();
  for (size_t q = 0; q < panes.size(); ++q) {
    // Collapsed marker rows are left out of the census. So are panes whose line lacks the " | "
    // prefix and lines whose key is empty (blank, or only white space when that is ignored).
    if (panes[q].classes[row] == RowClass::CollapsedMarker) continue;
    const std::string& line = panes[q].lines[row];
    const size_t separator = line.find(kPrefixSeparator);
    if (separator == std::string::npos) continue;
    std::string text = line.substr(separator + 3);
    std::string key = ComparisonKey(text, ignoreWhitespace);
    if (key.empty()) continue;
    auto it = std::find_if(census.begin(), census.end(), [&](const CensusEntry& e) { return e.key == key; });
    if (it == census.end()) {
      census.push_back({std::move(key), 1, std::move(text)});
    } else {
      ++it->count;
      // When panes share a key, the entry keeps the first pane's text, but the own pane's text
      // replaces it.
      if (q == pane) it->text = std::move(text);
    }
  }
  const std::string ownKey = ComparisonKey(ownText, ignoreWhitespace);
  const CensusEntry* reference = MostFrequent(census, nullptr);
  // When the own version is the most frequent, the next most frequent other version is taken.
  // Example: own key A counted 2 and key B counted 1 gives B. With only own's key present, the
  // census has one entry and null follows.
  if (reference && reference->key == ownKey && census.size() >= 2) reference = MostFrequent(census, &ownKey);
  if (!reference || reference->key == ownKey) return nullptr;
  return &reference->text;
}

}  // namespace

std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  for (size_t i = 0; i < text.size();) {
    if (!IsAsciiAlphanumeric(text[i])) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < text.size() && IsAsciiAlphanumeric(text[i])) ++i;
    words.push_back(text.substr(start, i - start));
  }
  return words;
}

std::vector<ByteRun> DifferingByteRuns(const std::string& own, const std::string& reference, bool ignoreWhitespace) {
  // Over-long lines get no marks, which caps the size of the byte-wise LCS input.
  if (own.size() > kMaxIntraLineBytes || reference.size() > kMaxIntraLineBytes) return {};
  // Where lengths tie, the walk back passes over a byte of own.
  const MatchedPairs common = LcsBitTablePairs(ByteIds(own), ByteIds(reference), LcsTie::PassText1);
  // Example: own 10 bytes, reference 8, 5 bytes common gives 50 < 60, so no marks; 6 bytes common
  // gives 60 >= 60 and passes.
  if (10 * common.size() < 6 * std::max(own.size(), reference.size())) return {};
  if (!WordsAlike(own, reference)) return {};

  // isCommon is indexed by own's positions only; the reference side of each matched pair is not
  // used.
  std::vector<bool> isCommon(own.size(), false);
  for (const auto& [i, j] : common) isCommon[i] = true;
  // A byte differs when it is outside the subsequence, unless it is white space and white space is
  // ignored, so runs split at ignored blanks.
  auto differs = [&](size_t i) { return !isCommon[i] && !(ignoreWhitespace && IsAsciiSpace(own[i])); };
  std::vector<ByteRun> runs;
  // Collects maximal runs [begin, end) of differing bytes. Example: own "abXcY" with a, b, c
  // common gives [2,3) and [4,5).
  for (size_t i = 0; i < own.size();) {
    if (!differs(i)) {
      ++i;
      continue;
    }
    const size_t begin = i;
    while (i < own.size() && differs(i)) ++i;
    runs.push_back({begin, i});
  }
  return runs;
}

std::vector<IntraLineMark> FindIntraLineMarks(const std::vector<PaneRows>& panes, size_t pane,
                                              const std::vector<int32_t>& lineStarts,
                                              const DisplayCharacters& characters, bool ignoreWhitespace) {
  std::vector<IntraLineMark> marks;
  std::vector<CensusEntry> census;
  const PaneRows& rows = panes[pane];
  for (size_t row = 0; row < rows.size(); ++row) {
    // Rows whose class is not a highlight code, and rows without the prefix, get no marks.
    if (!IsHighlightCode(rows.classes[row])) continue;
    const std::string& line = rows.lines[row];
    const size_t separator = line.size() < 3 ? std::string::npos : line.find(kPrefixSeparator);
    if (separator == std::string::npos) continue;
    const std::string ownText = line.substr(separator + 3);
    const std::string* reference = ReferenceText(census, panes, pane, row, ownText, ignoreWhitespace);
    if (!reference) continue;
    // The row's start plus the display length of everything up to and including " | ", so marks
    // index the pane's text in display characters rather than bytes.
    const int32_t contentStart = lineStarts[row] + characters.Length(std::string_view(line).substr(0, separator + 3));
    CharacterCursor cursor(characters, ownText);
    for (const ByteRun& run : DifferingByteRuns(ownText, *reference, ignoreWhitespace)) {
      const int32_t first = cursor.CharacterOfByte(run.begin);
      // A byte run becomes a character range: it starts at CharacterOfByte of its first byte and
      // ends one past CharacterOfByte of its last byte.
      marks.push_back({contentStart + first, contentStart + cursor.CharacterOfByte(run.end - 1) + 1, rows.classes[row]});
    }
  }
  return marks;
}

}  // namespace Tarnwell
