// libFuzzer target: the XML reader ends every input with its events or a
// std::runtime_error, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/xml_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string document(reinterpret_cast<const char*>(data), size);
  try {
    Tarnwell::XmlReader reader(document);
    size_t events = 0;
    while (reader.Next() != Tarnwell::XmlReader::Event::EndOfDocument && ++events < 1000000) {
    }
  } catch (const std::runtime_error&) {
  }
  return 0;
}
