/*
 * Reads the remote limits from the settings store and builds the messages reported when a limit is
 * hit. Each field goes through GetPositiveInt, so a missing, non-numeric, zero or negative setting
 * keeps the built-in default.
 */
#include "platform/remote_limits.h"

#include "platform/settings_store.h"

namespace Tarnwell {

// Every call reads each setting afresh from the settings file. For example, "MaxConnections=0"
// under [Remote] yields the default of 4.
RemoteLimits RemoteLimits::FromSettings() {
  const SettingsStore& settings = SettingsStore::Instance();
  RemoteLimits limits;
  limits.maxListedEntries = settings.GetPositiveInt("Remote/MaxListedEntries", kDefaultMaxListedEntries);
  limits.requestTimeoutSeconds = settings.GetPositiveInt("Remote/RequestTimeoutSeconds", kDefaultRequestTimeoutSeconds);
  limits.lowSpeedBytesPerSecond =
      settings.GetPositiveInt("Remote/LowSpeedBytesPerSecond", kDefaultLowSpeedBytesPerSecond);
  limits.lowSpeedSeconds = settings.GetPositiveInt("Remote/LowSpeedSeconds", kDefaultLowSpeedSeconds);
  limits.maxResponseBytes = settings.GetPositiveInt("Remote/MaxResponseBytes", kDefaultMaxResponseBytes);
  limits.maxConnections = settings.GetPositiveInt("Remote/MaxConnections", kDefaultMaxConnections);
  return limits;
}

std::string RemoteLimits::RequestTimeoutText(const std::string& host) const {
  return host + " did not answer within " + std::to_string(requestTimeoutSeconds) + " seconds";
}

// With the defaults this reads "<host> sent less than 1024 bytes per second for 30 seconds".
std::string RemoteLimits::LowSpeedText(const std::string& host) const {
  return host + " sent less than " + std::to_string(lowSpeedBytesPerSecond) + " bytes per second for " +
         std::to_string(lowSpeedSeconds) + " seconds";
}

std::string RemoteLimits::OversizeText(const std::string& host) const {
  return "the answer from " + host + " exceeds " + std::to_string(maxResponseBytes) + " bytes";
}

// The text names the setting that controls the cap, alongside the cap's current value.
std::string RemoteLimits::ListingCapText(const std::string& source) const {
  return "the listing of " + source + " stopped after " + std::to_string(maxListedEntries) +
         " entries (setting Remote/MaxListedEntries)";
}

}  // namespace Tarnwell
