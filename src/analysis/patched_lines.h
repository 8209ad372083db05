#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace Tarnwell {

// A file's lines while hunks rewrite them front to back. The lines before the last change
// are kept in `done`, the untouched rest stays in the original list, so each change costs
// its own size rather than the file's. A change a little above the last one (a hunk found a
// few lines off) first hands the lines after its place back to `pending`.
class PatchedLines {
 public:
  explicit PatchedLines(std::vector<std::string> original) : original_(std::move(original)) {}

  size_t size() const { return done_.size() + pending_.size() + (original_.size() - next_); }
  const std::string& operator[](size_t index) const;

  // Replaces up to count lines at index (fewer when the file ends first) by lines.
  void Replace(size_t index, size_t count, const std::vector<std::string>& lines);

  // Whether no line follows the last Replace.
  bool LastChangeAtEnd() const { return pending_.empty() && next_ == original_.size(); }

  // Every line, in order; the object is spent.
  std::vector<std::string> TakeAll();

 private:
  std::string TakeNext();

  std::vector<std::string> original_;
  size_t next_ = 0;  // first original line not yet taken
  std::vector<std::string> done_;
  std::deque<std::string> pending_;
};

}  // namespace Tarnwell
