#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

// The Markdown viewer's rendering, without a window: the subset it knows (fenced code blocks,
// headings of levels 1 to 3, bold spans and inline links) turned into the text the viewer's
// control shows, the styled pieces of it, the links and the heading anchors. Positions count
// characters of that text (code points; the text is UTF-8), a line feed counting 1.

enum class MarkdownStyle { Normal, Bold, Heading1, Heading2, Heading3, Code, Link };

// How a style looks: its font and colours.
struct MarkdownLook {
  int points = 10;
  bool bold = false;
  bool fixedPitch = false;  // else the default family
  bool underlined = false;
  RgbColour text;           // black unless the style says otherwise
  bool hasBackground = false;
  RgbColour background;     // only when hasBackground; else the control's own
};

// Normal: 10 points, black; Bold: the same in bold; headings 16, 14 and 12 points bold in
// (44,62,80), (52,73,94) and (85,85,85); Code: 9 points fixed-pitch on (240,240,240); Link:
// the normal font underlined in (0,0,255).
MarkdownLook LookOf(MarkdownStyle style);

// One piece of the text written in style: [start, end).
struct MarkdownRun {
  long start = 0;
  long end = 0;
  MarkdownStyle style = MarkdownStyle::Normal;
  bool operator==(const MarkdownRun&) const = default;
};

class MarkdownViewerModel {
 public:
  // Renders text (UTF-8), replacing what an earlier call made. Lines end at LF; a backslash
  // before a LF joins the two lines and two backslashes give one, except inside fenced code
  // blocks, whose lines are taken as they stand.
  void Render(std::string_view text);

  // The anchor of a heading: lower case (ASCII letters), every blank a hyphen, and none of
  // & . , : ; ! ? ( ) [ ] { } ' / " \ left.
  static std::string MakeAnchor(std::string_view heading);

  // The target of the first link whose range holds position, or nullptr.
  const std::string* LinkAt(long position) const;

  // The written text.
  const std::string& Text() const { return text_; }
  // Every piece written in a style other than Normal, in order of writing.
  const std::vector<MarkdownRun>& Runs() const { return runs_; }

  // For each rendered link, the range of its visible text and its target, ordered by start,
  // then end; of two links with one range the later's target stays.
  std::map<std::pair<long, long>, std::string> linkTargets;
  // For each rendered heading, its anchor and the position its text begins at; of two headings
  // with one anchor the later stays.
  std::map<std::string, long> headingAnchors;

 private:
  void Write(std::string_view piece, MarkdownStyle style);
  void WriteHeading(std::string_view heading, MarkdownStyle style, bool blankLineAfter);
  void WriteTextLine(std::string_view line);
  void WriteMarkedLine(const std::string& marked);

  std::string text_;
  std::vector<MarkdownRun> runs_;
  long length_ = 0;  // characters of text_
};

}  // namespace Tarnwell
