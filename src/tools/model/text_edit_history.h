#pragma once
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarnwell {

// Undo and redo for a text control that keeps no history of its own (GTK's text view has
// none): each change is recorded as the control reports it, text taken out or put in at a
// position.
// Typing that goes on where the last insertion ended, and deleting that goes on where the last
// deletion was, join that step, up to a line feed; so one undo takes back a line's typing.
// Positions count characters (the texts are UTF-8, one character per code point).
class TextEditHistory {
 public:
  // What to do to the control's current text: replace the characters [start, end) by text,
  // then put the caret at caret.
  struct Edit {
    long start = 0;
    long end = 0;
    std::string text;
    long caret = 0;
    bool operator==(const Edit&) const = default;
  };

  // Records one change as the control reports it: removed taken out at position (characters)
  // and inserted put in there; forgets what could be redone. No change records nothing.
  void RecordChange(long position, std::string removed, std::string inserted);

  // The edit that takes back the last recorded step, or nothing when there is none.
  std::optional<Edit> Undo();
  // The edit that does the last undone step again, or nothing when there is none.
  std::optional<Edit> Redo();

  // Forgets every step (a newly loaded text).
  void Clear();

  // Steps kept at the most; the oldest go first.
  static constexpr size_t kMaxSteps = 1000;

 private:
  struct Step {
    long position = 0;     // where removed stood and inserted stands
    std::string removed;   // the text the change took out
    std::string inserted;  // the text it put in
  };

  // Whether change continues the last step, which it then joins.
  bool JoinLast(const Step& change);

  std::deque<Step> undoSteps_;
  std::vector<Step> redoSteps_;
  bool joinable_ = false;  // the last step may be extended (no undo or redo since)
};

}  // namespace Tarnwell
