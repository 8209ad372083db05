// libFuzzer target: ParseJson on arbitrary bytes must return or throw std::runtime_error,
// never crash, hang or overflow the stack.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/json_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    Tarnwell::JsonValue value = Tarnwell::ParseJson(text);
    (void)value.Get("a").Get("b").AsString();
  } catch (const std::runtime_error&) {
  }
  return 0;
}
