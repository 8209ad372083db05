/*
 * Forwards search reports to the dialog as calls posted with CallAfter. Queue posts a call only
 * while the link still has a dialog, and the posted call checks again when it runs, so a Drop made
 * in between makes it do nothing.
 */
#include "compare/similarity_search_link.h"

#include "compare/similarity_search_dialog.h"

namespace Tarnwell {

template <class Call>
void SimilaritySearchLink::Queue(Call call) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (dialog_ == nullptr) return;
  // The posted call holds a shared pointer to the link, so the link outlives the dialog's own
  // reference until the call has run; shared_from_this needs the link to be owned by a shared_ptr.
  dialog_->CallAfter([self = shared_from_this(), call = std::move(call)]() mutable {
    if (SimilaritySearchDialog* dialog = self->Dialog()) call(*dialog);
  });
}

SimilaritySearchDialog* SimilaritySearchLink::Dialog() {
  std::lock_guard<std::mutex> lock(mutex_);
  return dialog_;
}

void SimilaritySearchLink::Progress(int percent) {
  Queue([percent](SimilaritySearchDialog& dialog) { dialog.OnSearchProgress(percent); });
}

void SimilaritySearchLink::Complete(std::vector<SimilarityResult> pairs) {
  Queue([pairs = std::move(pairs)](SimilaritySearchDialog& dialog) mutable {
    dialog.OnSearchComplete(std::move(pairs));
  });
}

void SimilaritySearchLink::ScanError(std::string reason) {
  Queue([reason = std::move(reason)](SimilaritySearchDialog& dialog) { dialog.OnScanError(reason); });
}

void SimilaritySearchLink::Drop() {
  std::lock_guard<std::mutex> lock(mutex_);
  dialog_ = nullptr;
}

}  // namespace Tarnwell
