#pragma once
#include <string>
#include <string_view>

namespace Tarnwell {

// This computer's identifier as systemd and D-Bus keep it (/etc/machine-id, else
// /var/lib/dbus/machine-id), without surrounding blanks; empty when neither can be read.
std::string MachineId();

// An identifier of this computer for one application: the HMAC-SHA256 of MachineId() under
// appKey, its first 16 bytes in lower-case hex. It tells computers apart without revealing the
// machine id, and differs between applications. Empty when the machine id cannot be read.
std::string AppSpecificMachineId(std::string_view appKey);

}  // namespace Tarnwell
