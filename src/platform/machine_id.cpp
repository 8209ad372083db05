/*
 * Reads the system machine id from the first of two files that is readable and not blank, and
 * derives a per-application identifier from it with HMAC-SHA256.
 */
#include "platform/machine_id.h"

#include <cstdint>
#include <vector>

#include "platform/ascii_text.h"
#include "platform/atomic_file.h"
#include "platform/hex.h"
#include "platform/hmac_sha256.h"

namespace Tarnwell {

std::string MachineId() {
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::string id;
    if (ReadWholeFileBytes(path, id) && !TrimBlanks(id).empty()) return TrimBlanks(id);
  }
  return std::string();
}

std::string AppSpecificMachineId(std::string_view appKey) {
  const std::string id = MachineId();
  if (id.empty()) return std::string();
  // appKey is the HMAC key and the machine id is the message; only the first 16 bytes of the MAC
  // are hex-encoded.
  const std::vector<uint8_t> mac = HmacSha256(std::vector<uint8_t>(appKey.begin(), appKey.end()), id);
  if (mac.size() < 16) return std::string();
  return HexEncode(mac.data(), 16);
}

}  // namespace Tarnwell
