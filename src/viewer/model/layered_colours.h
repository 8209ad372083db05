#pragma once
#include <cstdint>
#include <vector>

namespace Tarnwell {

// One colour over [start, end) of a pane's text (display characters); the colour is an index
// the caller gives meaning to.
struct ColourSpan {
  int32_t start = 0;
  int32_t end = 0;
  int32_t colour = 0;
  bool operator==(const ColourSpan&) const = default;
};

// The colours of one kind (text colours, or backgrounds) that layers leave on a pane's text,
// a later layer winning where layers overlap, as applying them one after another in the pane
// would leave them. Kept as spans in text order that do not overlap, touching spans of one
// colour joined, so a stretch of the text can be coloured alone and as the whole would be.
class LayeredColours {
 public:
  // Lays spans over the colours laid so far. The spans may come in any order but must not
  // overlap one another; empty ones are passed over.
  void Lay(std::vector<ColourSpan> spans);

  // The spans over [from, to), cut to it, in text order.
  std::vector<ColourSpan> Within(int32_t from, int32_t to) const;

  const std::vector<ColourSpan>& Spans() const { return spans_; }

 private:
  std::vector<ColourSpan> spans_;
};

}  // namespace Tarnwell
