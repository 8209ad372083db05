#pragma once
#include <string>
#include <vector>

#include "records/comparison_result.h"

namespace Tarnwell {

class ResultsIpcChannel;

// Sends a finished comparison to a window instance as one COMPARISON_RESULTS document over
// the results channel's server half, with "[IPC] " status lines on standard error.
class ResultsBroadcaster {
 public:
  // channel may be null; it is not owned.
  explicit ResultsBroadcaster(ResultsIpcChannel* channel) : channel_(channel) {}
  ResultsBroadcaster(const ResultsBroadcaster&) = delete;
  ResultsBroadcaster& operator=(const ResultsBroadcaster&) = delete;

  // Builds the document of the sources, rows and the caller's counts and writes it; with no
  // server running only its size is reported. Never fails its caller: the outcome is only
  // reported on standard error.
  void BroadcastNWayResults(const std::vector<std::string>& sources, const std::vector<ComparisonResult>& rows,
                            int total, int different, int missing);

  // The last document built for a running server (empty when there was none).
  const std::string& LastMessage() const { return lastMessage_; }

  // The COMPARISON_RESULTS document, with the object text of each row (filename,
  // contentDifferent, existsCount) in row order; built at its exact size.
  static std::string BuildNWayResultsMessage(const std::vector<std::string>& sources,
                                             const std::vector<ComparisonResult>& rows, int total, int different,
                                             int missing);

 private:
  ResultsIpcChannel* channel_;
  std::string lastMessage_;
};

}  // namespace Tarnwell
