/*
 * Turns two contents into the console's difference reports: a unified line diff for text and a
 * list of differing byte offsets for binary data. BuildUnifiedDiffText splits both texts into
 * lines that keep their line feeds and takes their edit script. It then reorders a final change
 * that only touches a line feed, marks the entries within context of a change, and walks runs of
 * equally marked entries. It writes one hunk per marked run while counting the old and new lines
 * of every run for the next header.
 */
#include "cli/diff_text.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "analysis/line_edit_script.h"
#include "analysis/line_record.h"

namespace Tarnwell {
namespace {

const char* const kNoNewlineMarker = "\\ No newline at end of file\n";

// A ' ' entry belongs to both texts, so the old side counts every entry but '+' and the new side
// every entry but '-'.
bool IsOldLine(const LineEdit& edit) { return edit.tag != '+'; }
bool IsNewLine(const LineEdit& edit) { return edit.tag != '-'; }

// Entries within context entries of a change, found as the distance to the nearest change
// before and after each entry.
std::vector<bool> MarkContext(const std::vector<LineEdit>& edits, int32_t context) {
  std::vector<bool> marked(edits.size(), false);
  if (context < 0) return marked;
  // The start lies far enough back that k - last exceeds the context until a change is seen: with
  // 5 entries and context 3, far is 9 and the first entry lies 9 from last.
  const int64_t far = static_cast<int64_t>(edits.size()) + context + 1;
  int64_t last = -far;
  for (size_t k = 0; k < edits.size(); ++k) {
    if (edits[k].tag != ' ') last = static_cast<int64_t>(k);
    if (static_cast<int64_t>(k) - last <= context) marked[k] = true;
  }
  // This start is placed past the end the same way, so entries after the last change are marked
  // only by the forward pass.
  int64_t next = static_cast<int64_t>(edits.size()) + far;
  for (size_t k = edits.size(); k-- > 0;) {
    if (edits[k].tag != ' ') next = static_cast<int64_t>(k);
    if (next - static_cast<int64_t>(k) <= context) marked[k] = true;
  }
  return marked;
}

// The lines of a text with their line feeds, so that a last line without one differs from
// the same line with one.
std::vector<std::string_view> WholeLineViews(const std::vector<LineRecord>& records) {
  std::vector<std::string_view> views;
  views.reserve(records.size());
  for (const LineRecord& record : records) views.emplace_back(record.text);
  return views;
}

bool WithoutLineFeed(std::string_view line) { return line.empty() || line.back() != '\n'; }

// When the texts differ only in the last line's line feed, the script ends with that line
// added, then removed; diff -u shows the old line first, with its marker between the two.
void PutOldLastLineFirst(std::vector<LineEdit>& edits, const std::vector<std::string_view>& lines1,
                         const std::vector<std::string_view>& lines2) {
  if (edits.size() < 2) return;
  LineEdit& added = edits[edits.size() - 2];
  LineEdit& removed = edits.back();
  if (added.tag != '+' || removed.tag != '-') return;
  // A '+' entry indexes the new text and a '-' entry the old; after the swap, withFeed names
  // whichever of the two lines ends in a line feed, if either does.
  std::string_view withFeed = lines2[added.line], withoutFeed = lines1[removed.line];
  if (WithoutLineFeed(withFeed)) std::swap(withFeed, withoutFeed);
  const bool onlyTheFeedDiffers = !WithoutLineFeed(withFeed) && WithoutLineFeed(withoutFeed) &&
                                  withFeed.substr(0, withFeed.size() - 1) == withoutFeed;
  // The swap writes the '-' line before the '+' line.
  if (onlyTheFeedDiffers) std::swap(added, removed);
}

void AppendLine(std::string& out, char tag, std::string_view line) {
  out += tag;
  // An empty view counts as unterminated too; such a line gets a line feed of its own and then the
  // marker, so every written line ends in a feed.
  if (WithoutLineFeed(line)) {
    out += line;
    out += '\n';
    out += kNoNewlineMarker;
  } else {
    out += line;
  }
}

// "<label> 0x<offset>: A=<byte> B=<byte>" and a line feed.
std::string ByteLine(const char* label, size_t offset, const std::string& bytesA, const std::string& bytesB) {
  char line[96];
  // Each byte goes through unsigned char so a value above 0x7f prints as two hex digits, not as a
  // sign-extended int; offset must lie below both sizes.
  std::snprintf(line, sizeof line, "%s 0x%04zx: A=%02x B=%02x\n", label, offset,
                static_cast<unsigned>(static_cast<unsigned char>(bytesA[offset])),
                static_cast<unsigned>(static_cast<unsigned char>(bytesB[offset])));
  return line;
}

// Texts that agree on every listed byte may still differ further on.
void AppendFirstDifferenceBeyond(std::string& out, const std::string& bytesA, const std::string& bytesB,
                                 size_t from) {
  const size_t common = std::min(bytesA.size(), bytesB.size());
  for (size_t offset = from; offset < common; ++offset)
    if (bytesA[offset] != bytesB[offset]) {
      out += ByteLine("  first difference at offset", offset, bytesA, bytesB);
      return;
    }
}

}  // namespace

std::string BuildUnifiedDiffText(const std::string& textA, const std::string& labelA, const std::string& textB,
                                 const std::string& labelB, int32_t context) {
  const std::vector<LineRecord> records1 = SplitIntoLineRecords(textA, LineEnds::Kept);
  const std::vector<LineRecord> records2 = SplitIntoLineRecords(textB, LineEnds::Kept);
  const std::vector<std::string_view> lines1 = WholeLineViews(records1), lines2 = WholeLineViews(records2);
  std::vector<LineEdit> edits = ComputeLineEditScript(lines1, lines2);
  PutOldLastLineFirst(edits, lines1, lines2);
  const std::vector<bool> marked = MarkContext(edits, context);

  std::string out = "--- " + labelA + "\n+++ " + labelB + "\n";
  const size_t headerSize = out.size();
  // Both counters cover every entry before s, marked or not, so each header starts one past them.
  // With context 1 and entries ' ', ' ', '-', '+', ' ', entries 1 to 4 are marked: the unmarked
  // first run adds 1 to each counter, and the hunk reads "@@ -2,3 +2,3 @@".
  size_t oldBefore = 0, newBefore = 0;
  for (size_t s = 0; s < edits.size();) {
    size_t e = s;
    size_t oldCount = 0, newCount = 0;
    // A run is a maximal stretch of equal marks, so changes whose context touches or overlaps
    // share one marked run and therefore one hunk.
    while (e < edits.size() && marked[e] == marked[s]) {
      oldCount += IsOldLine(edits[e]) ? 1 : 0;
      newCount += IsNewLine(edits[e]) ? 1 : 0;
      ++e;
    }
    if (marked[s]) {
      out += "@@ -" + std::to_string(oldBefore + 1) + "," + std::to_string(oldCount) + " +" +
             std::to_string(newBefore + 1) + "," + std::to_string(newCount) + " @@\n";
      for (size_t k = s; k < e; ++k)
        AppendLine(out, edits[k].tag, edits[k].tag == '+' ? lines2[edits[k].line] : lines1[edits[k].line]);
    }
    oldBefore += oldCount;
    newBefore += newCount;
    s = e;
  }
  // Only the header lines were written when no entry was marked; a negative context also leads
  // here.
  if (out.size() == headerSize) out += "(files are identical)\n";
  return out;
}

std::string FormatBinaryDiffSummary(const std::string& bytesA, const std::string& bytesB) {
  if (bytesA == bytesB) return "(Files are identical)\n";
  std::string out = "Binary files differ. First differing bytes:\n";
  const size_t window = std::min({bytesA.size(), bytesB.size(), size_t{256}});
  bool listed = false;
  for (size_t offset = 0; offset < window; ++offset) {
    if (bytesA[offset] == bytesB[offset]) continue;
    out += ByteLine("  offset", offset, bytesA, bytesB);
    listed = true;
    // The list stops after the first listed offset above 16: differences at 3, 20 and 21 list 3
    // and 20, then the hint.
    if (offset > 16) {
      out += "  ... (use /export hex for full hex dump)\n";
      break;
    }
  }
  // The scan resumes where the window ended and stops at the shorter size, so a text that is a
  // prefix of the other gets only the size line.
  if (!listed) AppendFirstDifferenceBeyond(out, bytesA, bytesB, window);
  if (bytesA.size() != bytesB.size())
    out += "  Size A=" + std::to_string(bytesA.size()) + "  B=" + std::to_string(bytesB.size()) + "\n";
  return out;
}

}  // namespace Tarnwell
