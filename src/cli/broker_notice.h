#pragma once
#include <string>

namespace Tarnwell {

// What the collaboration broker tells a participant it is about to disconnect, as its last
// message before the close: {"type":"DISCONNECTED","reason":<reason>}. The broker relays
// participants' messages unchanged, so a client believes the notice only when the connection
// ends right after it.
std::string BrokerDisconnectNotice(const std::string& reason);

// True when message is such a notice (written as BrokerDisconnectNotice writes it); reason
// is then its reason.
bool ReadBrokerDisconnectNotice(const std::string& message, std::string& reason);

}  // namespace Tarnwell
