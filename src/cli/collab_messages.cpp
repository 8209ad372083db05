// The enveloped messages of a collaboration session (CollabSession's Send* operations).
#include "cli/collab_session.h"
#include "cli/command_helpers.h"
#include "core/json_escape.h"

namespace Tarnwell {
namespace {

// Appended after the first kMaxDiffBytes bytes of a longer diff, so a reader can tell the text was
// cut; the marker comes on top of the limit.
constexpr const char* kDiffTruncatedMarker = "\n[... diff truncated ...]";

std::string Flag(bool value) { return value ? "true" : "false"; }

}  // namespace

// The type, sender and ts members are written first and the payload's members follow after one
// comma, so every message is one flat object with the envelope leading. type goes in without
// escaping, so callers pass plain kind names.
std::string CollabSession::BuildEnvelope(const std::string& type, const std::string& payload) const {
  std::string message = "{\"type\":\"" + type + "\",\"sender\":" + JsonQuote(participantName_) +
                        ",\"ts\":\"" + CurrentTimeOfDay() + "\"";
  // An empty payload adds no comma, which keeps the object valid.
  if (!payload.empty()) message += "," + payload;
  return message + "}";
}

bool CollabSession::SendChat(const std::string& text) {
  // Example: the text hi from role CLI gives
  // {"type":"CHAT_MESSAGE","sender":"CLI","ts":"…","text":"hi"}.
  return Send(BuildEnvelope("CHAT_MESSAGE", "\"text\":" + JsonQuote(text)));
}

bool CollabSession::SendComparisonStarted(const std::vector<std::string>& sources, bool deepCompare,
                                          bool recursive) {
  return Send(BuildEnvelope("COMPARISON_STARTED", "\"sources\":" + CompactJsonStringArray(sources) +
                                                      ",\"deep_compare\":" + Flag(deepCompare) +
                                                      ",\"recursive\":" + Flag(recursive)));
}

bool CollabSession::SendComparisonComplete(const std::vector<std::string>& sources, int identical, int different,
                                           int missing, const std::string& resultsJson) {
  std::string payload = "\"sources\":" + CompactJsonStringArray(sources) + ",\"stats\":{\"identical\":" +
                        std::to_string(identical) + ",\"different\":" + std::to_string(different) +
                        ",\"missing\":" + std::to_string(missing) + "}";
  // An empty resultsJson adds neither member. Example: a 60000-byte array exceeds 51200, so
  // receivers get "results_inline":false and no results.
  if (!resultsJson.empty()) {
    if (resultsJson.size() <= kMaxInlineResultsBytes)
      payload += ",\"results_inline\":true,\"results\":" + resultsJson;
    else
      payload += ",\"results_inline\":false";
  }
  return Send(BuildEnvelope("COMPARISON_COMPLETE", payload));
}

bool CollabSession::SendFileOpened(const std::string& fileName, const std::string& diffText) {
  // Example: a 25000-byte diff is sent as its first 20000 bytes followed by the marker; a diff of
  // exactly 20000 bytes is sent whole.
  std::string diff = diffText.size() > kMaxDiffBytes ? diffText.substr(0, kMaxDiffBytes) + kDiffTruncatedMarker
                                                     : diffText;
  return Send(BuildEnvelope("FILE_OPENED", "\"file\":" + JsonQuote(fileName) + ",\"diff\":" + JsonQuote(diff)));
}

}  // namespace Tarnwell
