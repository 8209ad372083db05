/*
 * Tracks when one remote walk must stop. MayRequest checks the shared cancel flag before each
 * request, Count adds entries against the cap taken from the RemoteLimits settings, and
 * ReportIfStopped reports only a cap stop once the walk ends.
 */
#include "sources/listing_budget.h"

#include <utility>

#include "core/logger.h"

namespace Tarnwell {

ListingBudget::ListingBudget(const ScanOptions& options, std::string source)
    : cancel_(options.cancel), source_(std::move(source)) {}

bool ListingBudget::MayRequest() {
  if (cancel_ && cancel_->load(std::memory_order_relaxed) != 0) cancelled_ = true;
  return !Stopped();
}

bool ListingBudget::Count(int64_t n) {
  counted_ += n;
  // The test is strictly greater, so with a cap of 1000 the 1001st entry sets capped_, and nothing
  // here clears it again.
  if (counted_ > limits_.maxListedEntries) capped_ = true;
  return !capped_;
}

bool ListingBudget::ReportIfStopped(const ProgressCallback& progress, const std::string& module) const {
  if (capped_) {
    const std::string text = "ERROR: " + module + ": " + limits_.ListingCapText(source_);
    Logger::Instance().Error(text);
    Report(progress, text, 0);
  }
  return Stopped();
}

}  // namespace Tarnwell
