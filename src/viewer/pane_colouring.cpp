#include "viewer/pane_colouring.h"

#include <wx/textctrl.h>

#include <algorithm>

#include "platform/gui/pane_colours.h"
#include "viewer/pane_colour_runs.h"

namespace Tarnwell {
namespace {

// A view that is not laid out yet reports a line or two; a screen is never taken for less.
constexpr int kSmallestScreen = 100;

// Lines longer than this are coloured a piece of kPiece characters at a time. Small pieces:
// GTK lays a long line out whole, and its time grows with the colour runs on the line, so the
// fewer characters are coloured beyond the view, the sooner the line shows.
constexpr int32_t kLongLine = 4096;
constexpr int32_t kPiece = 256;

// Coloured lines stay while they are within this many screens of the view, and at least
// kKeptLines lines: scrolling back a little finds them coloured still. So do the coloured
// pieces of a long line within this many screens' widths of the part in view.
constexpr int kKeptScreens = 3;
constexpr int kKeptLines = 1000;

std::vector<PaneColourRuns> RunsOf(const std::vector<ColourSpan>& spans, const std::vector<wxColour>& colours) {
  std::vector<PaneColourRuns> runs;
  for (const ColourSpan& span : spans) AddToColourRun(runs, colours[span.colour], {span.start, span.end});
  return runs;
}

}  // namespace

PaneColouring::PaneColouring(wxTextCtrl* pane, std::vector<int32_t> lineStarts, std::vector<wxColour> colours,
                             LayeredColours backgrounds, LayeredColours foregrounds)
    : pane_(pane),
      lineStarts_(std::move(lineStarts)),
      colours_(std::move(colours)),
      backgrounds_(std::move(backgrounds)),
      foregrounds_(std::move(foregrounds)) {
  const size_t lines = lineStarts_.empty() ? 0 : lineStarts_.size() - 1;
  coloured_.assign(lines, false);
  uncoloured_ = lines;
}

bool PaneColouring::HoldsItsText() const {
  return pane_ != nullptr && !lineStarts_.empty() && pane_->GetLastPosition() == lineStarts_.back();
}

void PaneColouring::Apply(int32_t from, int32_t to) {
  SetPaneBackgrounds(pane_, RunsOf(backgrounds_.Within(from, to), colours_));
  SetPaneForegrounds(pane_, RunsOf(foregrounds_.Within(from, to), colours_));
}

bool PaneColouring::IsLong(int line) const { return lineStarts_[line + 1] - lineStarts_[line] > kLongLine; }

void PaneColouring::MarkColoured(int line) {
  if (coloured_[line]) return;
  coloured_[line] = true;
  --uncoloured_;
  if (!pieces_.contains(line)) AddStretch(line, line + 1);
}

void PaneColouring::AddStretch(int first, int last) {
  auto at = std::lower_bound(stretches_.begin(), stretches_.end(), std::pair<int, int>(first, last));
  at = stretches_.insert(at, {first, last});
  if (at != stretches_.begin() && std::prev(at)->second >= at->first) {
    std::prev(at)->second = std::max(std::prev(at)->second, at->second);
    at = std::prev(stretches_.erase(at));
  }
  while (std::next(at) != stretches_.end() && std::next(at)->first <= at->second) {
    at->second = std::max(at->second, std::next(at)->second);
    stretches_.erase(std::next(at));
  }
}

void PaneColouring::Uncolour(int first, int last) {
  if (first >= last) return;
  ClearPaneColours(pane_, {lineStarts_[first], lineStarts_[last]});
  for (int line = first; line < last; ++line) coloured_[line] = false;
  uncoloured_ += static_cast<size_t>(last - first);
}

void PaneColouring::UncolourFarLines(int firstVisibleLine, int visibleLineCount) {
  if (whole_ || stretches_.empty() || !HoldsItsText()) return;
  const int margin = std::max(kKeptScreens * std::max(visibleLineCount, kSmallestScreen), kKeptLines);
  const int keepFirst = firstVisibleLine - margin;
  const int keepLast = firstVisibleLine + visibleLineCount + margin;
  std::vector<std::pair<int, int>> kept;
  auto keep = [&](int first, int last) {
    if (first < last) kept.emplace_back(first, last);
  };
  // Of every stretch, the part outside [keepFirst, keepLast) loses its colours, but the kept line.
  auto uncolour = [&](int first, int last) {
    if (first >= last) return;
    if (kept_ >= first && kept_ < last) {
      Uncolour(first, kept_);
      keep(kept_, kept_ + 1);
      Uncolour(kept_ + 1, last);
    } else {
      Uncolour(first, last);
    }
  };
  for (const auto& [first, last] : stretches_) {
    const int inFirst = std::clamp(keepFirst, first, last);
    const int inLast = std::clamp(keepLast, inFirst, last);
    uncolour(first, inFirst);
    keep(inFirst, inLast);
    uncolour(inLast, last);
  }
  stretches_ = std::move(kept);
}

void PaneColouring::ColourPieces(int line, int32_t from, int32_t to) {
  const int32_t start = lineStarts_[line];
  const int32_t end = lineStarts_[line + 1];
  std::vector<bool>& pieces = pieces_[line];
  if (pieces.empty()) pieces.assign(static_cast<size_t>((end - start + kPiece - 1) / kPiece), false);
  from = std::max(from, start);
  to = std::min(to, end);
  if (from >= to) return;
  // The kept line shows its highlight over all of it: its pieces are noted, and RestoreLine
  // colours them when the highlight goes.
  // Last piece first: GTK finds a position by walking the line's pieces of text before it, and
  // every colour run adds two, so a piece coloured after the ones before it would pay for them.
  const auto first = static_cast<size_t>((from - start) / kPiece);
  for (auto piece = static_cast<size_t>((to - 1 - start) / kPiece) + 1; piece-- > first;) {
    if (pieces[piece]) continue;
    pieces[piece] = true;
    const int32_t pieceStart = start + static_cast<int32_t>(piece) * kPiece;
    if (line != kept_) Apply(pieceStart, std::min(end, pieceStart + kPiece));
  }
  if (std::all_of(pieces.begin(), pieces.end(), [](bool done) { return done; })) MarkColoured(line);
}

void PaneColouring::UncolourFarPieces(int line, int32_t from, int32_t to) {
  if (whole_) return;
  const int32_t start = lineStarts_[line];
  const int32_t end = lineStarts_[line + 1];
  std::vector<bool>& pieces = pieces_[line];
  bool uncoloured = false;
  for (size_t piece = 0; piece < pieces.size();) {
    const int32_t pieceStart = start + static_cast<int32_t>(piece) * kPiece;
    if (!pieces[piece] || (pieceStart + kPiece > from && pieceStart < to)) {
      ++piece;
      continue;
    }
    // The far coloured pieces next to one another at once.
    size_t last = piece;
    for (; last < pieces.size() && pieces[last]; ++last) {
      const int32_t lastStart = start + static_cast<int32_t>(last) * kPiece;
      if (lastStart + kPiece > from && lastStart < to) break;
      pieces[last] = false;
    }
    if (line != kept_)
      ClearPaneColours(pane_, {pieceStart, std::min(end, start + static_cast<int32_t>(last) * kPiece)});
    uncoloured = true;
    piece = last;
  }
  if (uncoloured && coloured_[line]) {
    coloured_[line] = false;
    ++uncoloured_;
  }
}

void PaneColouring::ColourLines(int first, int last) {
  ColourStretches(first, last, false);
  // Of a long line, the piece at its start, which GetStyle there reads.
  if (!HoldsItsText()) return;
  for (int line = std::max(first, 0); line < last && line < static_cast<int>(coloured_.size()); ++line)
    if (IsLong(line) && !coloured_[line]) ColourPieces(line, lineStarts_[line], lineStarts_[line] + 1);
}

void PaneColouring::ColourAll() {
  ColourStretches(0, static_cast<int>(coloured_.size()), true);
  whole_ = true;
}

void PaneColouring::ColourStretches(int first, int last, bool longLinesToo) {
  first = std::max(first, 0);
  last = std::min(last, static_cast<int>(coloured_.size()));
  if (first >= last || uncoloured_ == 0 || !HoldsItsText()) return;
  // Each stretch of uncoloured lines at once; coloured lines keep what was put over them.
  for (int line = first; line < last;) {
    if (coloured_[line]) {
      ++line;
      continue;
    }
    if (IsLong(line)) {
      if (longLinesToo) ColourPieces(line, lineStarts_[line], lineStarts_[line + 1]);
      ++line;
      continue;
    }
    const int stretch = line;
    for (; line < last && !coloured_[line] && !IsLong(line); ++line) coloured_[line] = true;
    uncoloured_ -= static_cast<size_t>(line - stretch);
    AddStretch(stretch, line);
    Apply(lineStarts_[stretch], lineStarts_[line]);
  }
}

void PaneColouring::ColourView(int firstVisibleLine, int visibleLineCount, const VisibleCharacters& visible) {
  if (uncoloured_ == 0 || !HoldsItsText()) return;
  const int screen = std::max(visibleLineCount, kSmallestScreen);
  const int first = std::max(firstVisibleLine - screen, 0);
  const int last = std::min(firstVisibleLine + 2 * screen, static_cast<int>(coloured_.size()));
  ColourStretches(first, last, false);
  // Long lines where they show, when they show: those above and below the view take their
  // pieces as they scroll in. Pieces far from the part in view give their colours back: GTK's
  // cost of every colour put on a line grows with the colours already on it.
  for (int line = first; line < last; ++line) {
    if (!IsLong(line) || (coloured_[line] && !pieces_.contains(line))) continue;
    const auto part = visible ? visible(line) : std::make_optional(std::pair<long, long>(lineStarts_[line], lineStarts_[line]));
    if (!part) continue;
    const int32_t width = std::max(static_cast<int32_t>(part->second - part->first + 1), kPiece);
    const auto shownFirst = static_cast<int32_t>(part->first);
    const auto shownLast = static_cast<int32_t>(part->second);
    UncolourFarPieces(line, shownFirst - kKeptScreens * width, shownLast + kKeptScreens * width);
    ColourPieces(line, shownFirst - width, shownLast + width);
  }
}

void PaneColouring::RestoreLine(int line) {
  if (line < 0 || static_cast<size_t>(line) >= coloured_.size() || !HoldsItsText()) return;
  const PaneRange range{lineStarts_[line], lineStarts_[line + 1]};
  ClearPaneColours(pane_, range);
  const auto begun = pieces_.find(line);
  if (begun == pieces_.end()) {
    Apply(range.first, range.second);
    MarkColoured(line);
    return;
  }
  // A long line gets back the pieces it has (those around the view), last first as
  // ColourPieces does; the rest come as they show.
  for (size_t piece = begun->second.size(); piece-- > 0;) {
    const int32_t start = lineStarts_[line] + static_cast<int32_t>(piece) * kPiece;
    if (begun->second[piece]) Apply(start, std::min(lineStarts_[line + 1], start + kPiece));
  }
}

}  // namespace Tarnwell
