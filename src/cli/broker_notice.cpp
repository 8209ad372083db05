/*
 * Writes and recognises the broker's disconnect notice, a JSON object whose fixed opening lets a
 * prefix test reject most messages before any parsing.
 */
#include "cli/broker_notice.h"

#include <exception>

#include "core/json_escape.h"
#include "core/json_reader.h"

namespace Tarnwell {
namespace {

constexpr std::string_view kNoticeStart = "{\"type\":\"DISCONNECTED\",";

}  // namespace

std::string BrokerDisconnectNotice(const std::string& reason) {
  return std::string(kNoticeStart) + "\"reason\":" + JsonQuote(reason) + "}";
}

bool ReadBrokerDisconnectNotice(const std::string& message, std::string& reason) {
  if (!message.starts_with(kNoticeStart)) return false;  // most messages end the test here
  try {
    // Any exception from parsing or from reading the fields is caught below and read as "not a
    // notice".
    JsonValue document = ParseJson(message);
    if (document.Get("type").AsString() != "DISCONNECTED") return false;
    reason = document.Get("reason").AsString();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace Tarnwell
