/*
 * Keeps the undo and redo stacks of a text control. RecordChange pushes each reported change,
 * merging it into the last step while typing or deleting goes on, and Undo and Redo move steps
 * between the two stacks, each returning the replacement that applies a step backwards or
 * forwards. An undo or redo stops merging until the next new step is pushed.
 */
#include "tools/model/text_edit_history.h"

#include "viewer/model/display_characters.h"

namespace Tarnwell {
namespace {

long Characters(std::string_view text) { return DisplayCharacters(true).Length(text); }

bool HoldsLineFeed(const std::string& text) { return text.find('\n') != std::string::npos; }

}  // namespace

void TextEditHistory::RecordChange(long position, std::string removed, std::string inserted) {
  if (removed == inserted) return;
  Step change{position, std::move(removed), std::move(inserted)};
  // Any new change, even one merged into the last step, drops what could be redone.
  redoSteps_.clear();
  if (JoinLast(change)) return;
  undoSteps_.push_back(std::move(change));
  // With kMaxSteps at 1000, the 1001st step pushes out the oldest.
  if (undoSteps_.size() > kMaxSteps) undoSteps_.pop_front();
  joinable_ = true;
}

bool TextEditHistory::JoinLast(const Step& change) {
  if (!joinable_ || undoSteps_.empty()) return false;
  Step& last = undoSteps_.back();
  const bool typing = last.removed.empty() && change.removed.empty();
  if (typing && !HoldsLineFeed(last.inserted) && !HoldsLineFeed(change.inserted) &&
      change.position == last.position + Characters(last.inserted)) {
    last.inserted += change.inserted;
    return true;
  }
  const bool deleting = last.inserted.empty() && change.inserted.empty();
  if (!deleting || HoldsLineFeed(last.removed) || HoldsLineFeed(change.removed)) return false;
  // Removing "x" at 3 after a step that removed "y" at 4 gives one step removing "xy" at 3.
  if (change.position + Characters(change.removed) == last.position) {  // backspace
    last.position = change.position;
    last.removed = change.removed + last.removed;
    return true;
  }
  if (change.position == last.position) {  // forward delete
    last.removed += change.removed;
    return true;
  }
  return false;
}

std::optional<TextEditHistory::Edit> TextEditHistory::Undo() {
  if (undoSteps_.empty()) return std::nullopt;
  Step step = std::move(undoSteps_.back());
  undoSteps_.pop_back();
  joinable_ = false;
  // Replaces the inserted characters [position, position + inserted length) by removed and puts
  // the caret after it.
  Edit edit{step.position, step.position + Characters(step.inserted), step.removed,
            step.position + Characters(step.removed)};
  redoSteps_.push_back(std::move(step));
  return edit;
}

std::optional<TextEditHistory::Edit> TextEditHistory::Redo() {
  if (redoSteps_.empty()) return std::nullopt;
  Step step = std::move(redoSteps_.back());
  redoSteps_.pop_back();
  joinable_ = false;
  Edit edit{step.position, step.position + Characters(step.removed), step.inserted,
            step.position + Characters(step.inserted)};
  undoSteps_.push_back(std::move(step));
  return edit;
}

void TextEditHistory::Clear() {
  undoSteps_.clear();
  redoSteps_.clear();
  joinable_ = false;
}

}  // namespace Tarnwell
