#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "compare/model/similarity/similarity_search_worker.h"

namespace Tarnwell {

class SimilaritySearchDialog;

// Carries a search's reports from the worker and the engine's pool threads to the dialog as
// calls queued on the user-interface thread. The dialog drops the link when it ends; from
// then on nothing is queued, and a call queued earlier does nothing when it runs.
class SimilaritySearchLink : public SearchReports, public std::enable_shared_from_this<SimilaritySearchLink> {
 public:
  explicit SimilaritySearchLink(SimilaritySearchDialog* dialog) : dialog_(dialog) {}

  void Progress(int percent) override;
  void Complete(std::vector<SimilarityResult> pairs) override;
  void ScanError(std::string reason) override;

  // Cuts the link to the dialog; any thread.
  void Drop();

 private:
  template <class Call>
  void Queue(Call call);
  SimilaritySearchDialog* Dialog();

  std::mutex mutex_;
  SimilaritySearchDialog* dialog_;  // null once dropped
};

}  // namespace Tarnwell
