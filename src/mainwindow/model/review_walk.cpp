/*
 * Finds the rows the review walk stops at: those that differ or are missing from some source and
 * have no "reviewed" mark. The search runs forward from the current row, then wraps to the start.
 */
#include "mainwindow/model/review_walk.h"

namespace Tarnwell {
namespace {

bool Qualifies(const ComparisonResult& row, const std::map<std::string, std::string>& reviewStatus) {
  if (!IsReviewDifference(row)) return false;
  auto mark = reviewStatus.find(row.relativePath);
  // A row with no mark, or with any mark other than "reviewed", still qualifies.
  return mark == reviewStatus.end() || mark->second != "reviewed";
}

}  // namespace

bool IsReviewDifference(const ComparisonResult& row) {
  if (row.contentDifferent) return true;
  for (const FileInstance& instance : row.instances) {
    if (!instance.exists) return true;
  }
  return false;
}

std::optional<size_t> FindNextUnreviewed(const std::vector<ComparisonResult>& rows, std::optional<size_t> current,
                                         const std::map<std::string, std::string>& reviewStatus) {
  const size_t start = current ? *current + 1 : 0;
  for (size_t i = start; i < rows.size(); ++i) {
    if (Qualifies(rows[i], reviewStatus)) return i;
  }
  if (!current) return std::nullopt;
  // The wrap scan includes current itself: with current 3 of 5 rows the order is 4, then 0 to 3,
  // so a lone qualifying current row is found again.
  for (size_t i = 0; i <= *current && i < rows.size(); ++i) {
    if (Qualifies(rows[i], reviewStatus)) return i;
  }
  return std::nullopt;
}

std::string JumpedToText(const std::string& relativePath) { return "Jumped to: " + relativePath; }

}  // namespace Tarnwell
