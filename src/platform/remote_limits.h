#pragma once
#include <cstdint>
#include <string>

namespace Tarnwell {

// Bounds on what a remote peer may cost a run, so a hostile or broken server cannot hold a
// listing for days or fill memory. Each is a setting; a missing or non-positive value keeps
// its default.
struct RemoteLimits {
  static constexpr int64_t kDefaultMaxListedEntries = 1'000'000;           // "Remote/MaxListedEntries"
  static constexpr int64_t kDefaultRequestTimeoutSeconds = 120;            // "Remote/RequestTimeoutSeconds"
  static constexpr int64_t kDefaultLowSpeedBytesPerSecond = 1024;          // "Remote/LowSpeedBytesPerSecond"
  static constexpr int64_t kDefaultLowSpeedSeconds = 30;                   // "Remote/LowSpeedSeconds"
  static constexpr int64_t kDefaultMaxResponseBytes = int64_t{256} << 20;  // "Remote/MaxResponseBytes"
  static constexpr int64_t kDefaultMaxConnections = 4;                     // "Remote/MaxConnections"

  int64_t maxListedEntries = kDefaultMaxListedEntries;  // entries and folders of one listing
  int64_t requestTimeoutSeconds = kDefaultRequestTimeoutSeconds;  // a whole listing or metadata request
  int64_t lowSpeedBytesPerSecond = kDefaultLowSpeedBytesPerSecond;  // every transfer is aborted below
  int64_t lowSpeedSeconds = kDefaultLowSpeedSeconds;                // this speed for this long
  int64_t maxResponseBytes = kDefaultMaxResponseBytes;  // a response read into memory
  int64_t maxConnections = kDefaultMaxConnections;  // logins to one server that download side by side

  static RemoteLimits FromSettings();

  // The texts of a limit that was hit, naming the peer.
  std::string RequestTimeoutText(const std::string& host) const;
  std::string LowSpeedText(const std::string& host) const;
  std::string OversizeText(const std::string& host) const;
  std::string ListingCapText(const std::string& source) const;
};

}  // namespace Tarnwell
