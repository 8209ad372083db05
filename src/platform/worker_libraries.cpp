/*
 * Initializes the OpenSSL SSL library and libcurl's global state on the calling thread.
 */
#include "platform/worker_libraries.h"

#include <openssl/crypto.h>
#include <openssl/ssl.h>

#include "platform/curl_handle.h"

namespace Tarnwell {

void StartWorkerLibraries() {
  OPENSSL_init_ssl(0, nullptr);
  EnsureCurlGlobalInit();
}

}  // namespace Tarnwell
