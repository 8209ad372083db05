#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "records/source_location.h"

namespace Tarnwell {

// A server that speaks TLS, as the trust file names it.
struct TlsServer {
  std::string host;
  int32_t port = 443;
};

// The https server of a WebDAV share, an S3 bucket or a web page; nothing for other kinds
// and for plain http.
std::optional<TlsServer> HttpsServerOf(const SourceLocation& source);

}  // namespace Tarnwell
