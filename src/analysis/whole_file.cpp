/*
 * Maps whole-file reads and atomic writes onto the platform file helpers.
 */
#include "analysis/whole_file.h"

#include "platform/atomic_file.h"

namespace Tarnwell {

std::string ReadWholeFile(const std::string& path) {
  std::string content;
  // Cleared so that a failed read always yields an empty string.
  if (!ReadWholeFileBytes(path, content)) content.clear();
  return content;
}

bool WriteWholeFile(const std::string& text, const std::string& path) { return WriteFileAtomically(path, text); }

}  // namespace Tarnwell
