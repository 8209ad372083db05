/*
 * Renders a small Markdown subset into plain display text, plus style runs, link ranges and
 * heading positions for the viewer's control. Render reads the text line by line and toggles a
 * code mode at each fence. Code lines go to Write directly and heading lines to WriteHeading.
 * Other lines go through WriteTextLine, which rewrites links and bold spans into marker
 * characters; WriteMarkedLine then cuts the marked line into styled pieces. Write is the one place
 * where text is appended and length_ advanced in display characters, so every recorded position
 * uses the same units.
 */
#include "tools/model/markdown_viewer_model.h"

#include "platform/ascii_text.h"
#include "viewer/model/display_characters.h"

namespace Tarnwell {
namespace {

// The markers of a working copy: a link is ◆text◇target◆, a bold span ►text◄.
constexpr std::string_view kLinkMark = "\xE2\x97\x86";    // U+25C6
constexpr std::string_view kTargetMark = "\xE2\x97\x87";  // U+25C7
constexpr std::string_view kBoldOpen = "\xE2\x96\xBA";    // U+25BA
constexpr std::string_view kBoldClose = "\xE2\x97\x84";   // U+25C4

// A line starting with three backticks only toggles code mode; anything after them on that line,
// such as a language name, is not shown.
constexpr std::string_view kFence = "```";
// Characters MakeAnchor drops from a heading; blanks are not in this set because they become
// hyphens instead.
constexpr std::string_view kAnchorDropped = "&.,:;!?()[]{}'/\"\\";

// The lines of a text one at a time, split at line feeds: a text ending with a LF has a last,
// empty line, an empty text has none.
class LineReader {
 public:
  // done_ starts true for an empty text, so it yields no lines; otherwise lines come until Next
  // reaches the end without finding a LF.
  explicit LineReader(std::string_view text) : text_(text), done_(text.empty()) {}

  bool HasMore() const { return !done_; }

  // The next line. With escapes, a backslash followed by a LF or by another backslash is
  // dropped and the character after it kept in the line (so an escaped LF joins two lines).
  std::string Next(bool escapes) {
    std::string line;
    while (position_ < text_.size()) {
      const char c = text_[position_];
      if (c == '\n') {
        ++position_;
        return line;
      }
      // Only a backslash before a LF or before another backslash is an escape; a backslash at the
      // end or before any other character stays. For example, "a", backslash, LF, "b" yields the
      // single line "a", LF, "b", with the LF inside it.
      if (escapes && c == '\\' && position_ + 1 < text_.size() &&
          (text_[position_ + 1] == '\n' || text_[position_ + 1] == '\\')) {
        line += text_[position_ + 1];
        position_ += 2;
        continue;
      }
      line += c;
      ++position_;
    }
    // The end was reached without a LF, so this is the last line; it is empty when the text ended
    // with a LF.
    done_ = true;
    return line;
  }

 private:
  std::string_view text_;
  size_t position_ = 0;
  bool done_;
};

// line with every [text](target) replaced by ◆text◇target◆, left to right, without overlaps.
std::string MarkLinks(std::string_view line) {
  std::string out;
  for (size_t i = 0; i < line.size();) {
    if (line[i] == '[') {
      const size_t close = line.find(']', i + 1);
      // A link needs non-empty text, a ']' directly followed by '(', and a non-empty target ending
      // at the first later ')'. Otherwise the '[' is copied and scanning goes on at the next
      // character, so "[](b)" stays as it is.
      if (close != std::string_view::npos && close > i + 1 && close + 1 < line.size() && line[close + 1] == '(') {
        const size_t end = line.find(')', close + 2);
        if (end != std::string_view::npos && end > close + 2) {
          out.append(kLinkMark).append(line.substr(i + 1, close - i - 1)).append(kTargetMark);
          out.append(line.substr(close + 2, end - close - 2)).append(kLinkMark);
          i = end + 1;
          continue;
        }
      }
    }
    out += line[i++];
  }
  return out;
}

// line with every **text** replaced by ►text◄, left to right, without overlaps.
std::string MarkBold(std::string_view line) {
  std::string out;
  for (size_t i = 0; i < line.size();) {
    if (line.compare(i, 2, "**") == 0) {
      const size_t close = line.find('*', i + 2);
      // The first '*' after the opener must begin "**", with something in between. "**a*b**"
      // therefore stays plain, because the single '*' is found first.
      if (close != std::string_view::npos && close > i + 2 && line.compare(close, 2, "**") == 0) {
        out.append(kBoldOpen).append(line.substr(i + 2, close - i - 2)).append(kBoldClose);
        i = close + 2;
        continue;
      }
    }
    out += line[i++];
  }
  return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

MarkdownLook Heading(int points, RgbColour colour) {
  MarkdownLook look;
  look.points = points;
  look.bold = true;
  look.text = colour;
  return look;
}

}  // namespace

MarkdownLook LookOf(MarkdownStyle style) {
  MarkdownLook look;
  switch (style) {
    case MarkdownStyle::Normal: break;
    case MarkdownStyle::Bold: look.bold = true; break;
    case MarkdownStyle::Heading1: look = Heading(16, {44, 62, 80}); break;
    case MarkdownStyle::Heading2: look = Heading(14, {52, 73, 94}); break;
    case MarkdownStyle::Heading3: look = Heading(12, {85, 85, 85}); break;
    case MarkdownStyle::Code:
      look.points = 9;
      look.fixedPitch = true;
      look.hasBackground = true;
      look.background = {240, 240, 240};
      break;
    case MarkdownStyle::Link:
      look.underlined = true;
      look.text = {0, 0, 255};
      break;
  }
  return look;
}

void MarkdownViewerModel::Render(std::string_view text) {
  // Everything from an earlier call is cleared first, so positions start again at 0.
  text_.clear();
  runs_.clear();
  length_ = 0;
  linkTargets.clear();
  headingAnchors.clear();
  LineReader lines(text);
  bool code = false;
  while (lines.HasMore()) {
    // Escapes apply only outside code blocks. A fence line is read with escapes when it opens a
    // block and without them when it closes one.
    const std::string line = lines.Next(!code);
    // An unclosed fence leaves the rest of the document as code.
    if (StartsWith(line, kFence)) {
      code = !code;
    } else if (code) {
      Write(line + "\n", MarkdownStyle::Code);
    } else if (StartsWith(line, "# ")) {
      WriteHeading(std::string_view(line).substr(2), MarkdownStyle::Heading1, true);
    } else if (StartsWith(line, "## ")) {
      WriteHeading(std::string_view(line).substr(3), MarkdownStyle::Heading2, true);
    } else if (StartsWith(line, "### ")) {
      WriteHeading(std::string_view(line).substr(4), MarkdownStyle::Heading3, false);
    } else {
      WriteTextLine(line);
      // Every text line gets one LF, an empty one included, so blank source lines stay blank.
      Write("\n", MarkdownStyle::Normal);
    }
  }
}

std::string MarkdownViewerModel::MakeAnchor(std::string_view heading) {
  std::string anchor;
  for (char c : heading) {
    // For example, "Getting Started: Part 2" gives "getting-started-part-2".
    if (c == ' ')
      anchor += '-';
    else if (kAnchorDropped.find(c) == std::string_view::npos)
      anchor += AsciiLower(c);
  }
  return anchor;
}

const std::string* MarkdownViewerModel::LinkAt(long position) const {
  // A linear scan; end is exclusive, so the character just after a link's text is not part of the
  // link.
  for (const auto& [range, target] : linkTargets)
    if (range.first <= position && position < range.second) return &target;
  return nullptr;
}

void MarkdownViewerModel::Write(std::string_view piece, MarkdownStyle style) {
  if (piece.empty()) return;
  const long start = length_;
  text_.append(piece);
  // Positions advance by display characters, not bytes, so a multibyte UTF-8 character counts
  // once.
  length_ += DisplayCharacters(true).Length(piece);
  // Normal pieces make no run, so Runs() lists only styled spans; empty pieces returned earlier,
  // so no run has zero length.
  if (style != MarkdownStyle::Normal) runs_.push_back({start, length_, style});
}

void MarkdownViewerModel::WriteHeading(std::string_view heading, MarkdownStyle style, bool blankLineAfter) {
  // Records the position before the heading's text; a later heading with the same anchor
  // overwrites it.
  headingAnchors[MakeAnchor(heading)] = length_;
  Write(std::string(heading) + "\n", style);
  if (blankLineAfter) Write("\n", MarkdownStyle::Normal);
}

void MarkdownViewerModel::WriteTextLine(std::string_view line) { WriteMarkedLine(MarkBold(MarkLinks(line))); }

void MarkdownViewerModel::WriteMarkedLine(const std::string& marked) {
  const std::string_view s = marked;
  size_t index = 0;
  while (true) {
    const size_t link = s.find(kLinkMark, index);
    const size_t bold = s.find(kBoldOpen, index);
    // No marker is left, so the rest goes out as Normal and the line is done.
    if (link == std::string_view::npos && bold == std::string_view::npos) {
      Write(s.substr(index), MarkdownStyle::Normal);
      return;
    }
    // Whichever marker comes first is handled next, after the text before it is written as Normal.
    if (bold != std::string_view::npos && (link == std::string_view::npos || bold < link)) {
      Write(s.substr(index, bold - index), MarkdownStyle::Normal);
      const size_t close = s.find(kBoldClose, bold + kBoldOpen.size());
      if (close == std::string_view::npos) return;  // an unclosed span drops the rest
      Write(s.substr(bold + kBoldOpen.size(), close - bold - kBoldOpen.size()), MarkdownStyle::Bold);
      index = close + kBoldClose.size();
      continue;
    }
    Write(s.substr(index, link - index), MarkdownStyle::Normal);
    const size_t middle = s.find(kTargetMark, link + kLinkMark.size());
    // A link marker without its target mark or its closing mark ends the line the same way,
    // dropping the rest.
    if (middle == std::string_view::npos) return;
    const size_t close = s.find(kLinkMark, middle + kTargetMark.size());
    if (close == std::string_view::npos) return;
    // The range is taken around the Write of the visible text only, so it is in display characters
    // and the target itself is never written.
    const long start = length_;
    Write(s.substr(link + kLinkMark.size(), middle - link - kLinkMark.size()), MarkdownStyle::Link);
    linkTargets[{start, length_}] =
        std::string(s.substr(middle + kTargetMark.size(), close - middle - kTargetMark.size()));
    index = close + kLinkMark.size();
  }
}

}  // namespace Tarnwell
