#include "cli/diff_text.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "analysis/line_edit_script.h"
#include "cli/command_helpers.h"

namespace Tarnwell {
namespace {

bool IsOldLine(const LineEdit& edit) { return edit.tag != '+'; }
bool IsNewLine(const LineEdit& edit) { return edit.tag != '-'; }

// Entries within context entries of a change, found as the distance to the nearest change
// before and after each entry.
std::vector<bool> MarkContext(const std::vector<LineEdit>& edits, int32_t context) {
  std::vector<bool> marked(edits.size(), false);
  if (context < 0) return marked;
  const int64_t far = static_cast<int64_t>(edits.size()) + context + 1;
  int64_t last = -far;
  for (size_t k = 0; k < edits.size(); ++k) {
    if (edits[k].tag != ' ') last = static_cast<int64_t>(k);
    if (static_cast<int64_t>(k) - last <= context) marked[k] = true;
  }
  int64_t next = static_cast<int64_t>(edits.size()) + far;
  for (size_t k = edits.size(); k-- > 0;) {
    if (edits[k].tag != ' ') next = static_cast<int64_t>(k);
    if (next - static_cast<int64_t>(k) <= context) marked[k] = true;
  }
  return marked;
}

}  // namespace

std::string BuildUnifiedDiffText(const std::string& textA, const std::string& labelA, const std::string& textB,
                                 const std::string& labelB, int32_t context) {
  const std::vector<std::string_view> lines1 = SplitTextLineViews(textA), lines2 = SplitTextLineViews(textB);
  const std::vector<LineEdit> edits = ComputeLineEditScript(lines1, lines2);
  const std::vector<bool> marked = MarkContext(edits, context);

  std::string out = "--- " + labelA + "\n+++ " + labelB + "\n";
  const size_t headerSize = out.size();
  size_t oldBefore = 0, newBefore = 0;
  for (size_t s = 0; s < edits.size();) {
    size_t e = s;
    size_t oldCount = 0, newCount = 0;
    while (e < edits.size() && marked[e] == marked[s]) {
      oldCount += IsOldLine(edits[e]) ? 1 : 0;
      newCount += IsNewLine(edits[e]) ? 1 : 0;
      ++e;
    }
    if (marked[s]) {
      out += "@@ -" + std::to_string(oldBefore + 1) + "," + std::to_string(oldCount) + " +" +
             std::to_string(newBefore + 1) + "," + std::to_string(newCount) + " @@\n";
      for (size_t k = s; k < e; ++k) {
        out += edits[k].tag;
        out += edits[k].tag == '+' ? lines2[edits[k].line] : lines1[edits[k].line];
        out += '\n';
      }
    }
    oldBefore += oldCount;
    newBefore += newCount;
    s = e;
  }
  if (out.size() == headerSize) out += "(files are identical)\n";
  return out;
}

std::string FormatBinaryDiffSummary(const std::string& bytesA, const std::string& bytesB) {
  if (bytesA == bytesB) return "(Files are identical)\n";
  std::string out = "Binary files differ. First differing bytes:\n";
  const size_t window = std::min({bytesA.size(), bytesB.size(), size_t{256}});
  for (size_t offset = 0; offset < window; ++offset) {
    const unsigned a = static_cast<unsigned char>(bytesA[offset]), b = static_cast<unsigned char>(bytesB[offset]);
    if (a == b) continue;
    char line[64];
    std::snprintf(line, sizeof line, "  offset 0x%04zx: A=%02x B=%02x\n", offset, a, b);
    out += line;
    if (offset > 16) {
      out += "  ... (use /export hex for full hex dump)\n";
      break;
    }
  }
  if (bytesA.size() != bytesB.size())
    out += "  Size A=" + std::to_string(bytesA.size()) + "  B=" + std::to_string(bytesB.size()) + "\n";
  return out;
}

}  // namespace Tarnwell
