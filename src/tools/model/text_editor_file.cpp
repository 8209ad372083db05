#include "tools/model/text_editor_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/logger.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/fd_io.h"
#include "platform/pane_text.h"
#include "platform/utf8.h"
#include "viewer/model/line_end_style.h"

namespace Tarnwell {

EditorText EditorTextOfFile(std::string_view bytes) {
  EditorText loaded;
  loaded.usesCrLf = TakesCrLfLineEnds(std::string(bytes));
  loaded.encoding.cp1252 = !IsValidUtf8(bytes);
  const std::string text = CrLfToLf(loaded.encoding.cp1252 ? Cp1252ToUtf8(bytes) : std::string(bytes));
  loaded.encoding.substituted = PaneText::NeedsSubstitution(text);
  if (PaneText::IsAmbiguous(text)) loaded.encoding.verbatim = std::string(bytes);
  loaded.paneText = loaded.encoding.substituted ? PaneText::ToPane(text) : text;
  return loaded;
}

std::optional<std::string> EditorFileBytes(std::string_view paneText, bool usesCrLf,
                                           const EditorEncoding& encoding) {
  if (encoding.verbatim) return encoding.verbatim;
  // Line ends first: a lone CR of the file is still its symbol here, so the LF after it gets a
  // CR of its own, while a CR the user pasted with its LF is kept as that line end.
  std::string text = usesCrLf ? WithCrLf(std::string(paneText)) : std::string(paneText);
  if (encoding.substituted) text = PaneText::FromPane(text);
  if (!encoding.cp1252) return text;
  return Utf8ToCp1252(text);
}

bool ReadEditorFile(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  const bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ReadAllFromFd(fd, bytes);
  ::close(fd);
  return read;
}

bool WriteEditorFile(const std::string& path, std::string_view bytes) {
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
    Logger::Instance().Warning("TextEditorFrame: not writable: " + path);
    return false;
  }
  std::string error;
  if (WriteFileAtomically(path, bytes, &error)) return true;
  Logger::Instance().Error("TextEditorFrame: cannot save " + path + ": " + error);
  return false;
}

}  // namespace Tarnwell
