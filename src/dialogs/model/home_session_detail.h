#pragma once
#include <array>
#include <string>

#include "engine/session_data.h"

namespace Tarnwell {

// The home screen's detail panel: a title and six labelled values.

inline constexpr std::array<const char*, 6> kSessionDetailLabels{
    "Last accessed:", "Sources:", "Total files:", "Identical:", "Differences:", "Orphans:"};

struct SessionDetail {
  std::string title;
  std::array<std::string, 6> values;  // in the order of kSessionDetailLabels
};

// Before any session is chosen: "Select a session" and six "-".
SessionDetail NoSessionDetail();

// The detail of the session listed as name; session is null when it could not be read, and
// then every value is "-". A read session shows lastAccessed ("Never" when empty), its source
// paths one per line ("-" without any) and its four counts ("-" when negative).
SessionDetail DetailOfSession(const std::string& name, const SessionData* session);

}  // namespace Tarnwell
