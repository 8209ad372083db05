// libFuzzer target: a PROPFIND answer gives its response elements or a
// std::runtime_error, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "sources/webdav_href.h"
#include "sources/webdav_provider.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string body(reinterpret_cast<const char*>(data), size);
  try {
    for (const Tarnwell::DavEntry& entry : Tarnwell::WebDavProvider::ParseMultistatus(body))
      Tarnwell::DavPathBelowShare(entry.href, "http://127.0.0.1:8080/dav/sub/", "http://127.0.0.1:8080/dav/");
  } catch (const std::runtime_error&) {
  }
  return 0;
}
