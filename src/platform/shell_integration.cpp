#include "platform/shell_integration.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/atomic_file.h"
#include "platform/user_folders.h"

namespace Tarnwell::ShellIntegration {
namespace {

// A string value of a desktop-entry style key file: backslash and the line breaks escaped.
std::string KeyFileValue(const std::string& text) {
  std::string value;
  for (char c : text) {
    switch (c) {
      case '\\': value += "\\\\"; break;
      case '\n': value += "\\n"; break;
      case '\r': value += "\\r"; break;
      case '\t': value += "\\t"; break;
      default: value += c;
    }
  }
  return value;
}

// One argument of a desktop entry's Exec key: in double quotes, with '"', '`', '$' and '\'
// escaped by a backslash, and '%' doubled so that it is no field code.
std::string DesktopExecArgument(const std::string& argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
    if (c == '%') quoted += '%';
  }
  return quoted + "\"";
}

// One word of a Nemo action's Exec line, which is split like a shell command line: in single
// quotes, a quote written as '\''. A '%' is doubled, since Nemo reads %X as a token.
std::string NemoExecArgument(const std::string& argument) {
  std::string quoted = "'";
  for (char c : argument) {
    if (c == '\'')
      quoted += "'\\''";
    else if (c == '%')
      quoted += "%%";
    else
      quoted += c;
  }
  return quoted + "'";
}

bool WriteVerbFile(const std::string& path, const std::string& content) {
  if (path.empty()) return false;
  const std::string folder = path.substr(0, path.rfind('/'));
  return EnsureFolder(folder) && WriteFileAtomically(path, content);
}

// Done when the file is gone: removed now, or never there (also when a folder on its way is
// missing or no folder).
bool RemoveVerbFile(const std::string& path) {
  return !path.empty() && (::unlink(path.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR);
}

std::string BelowDataHome(const std::string& relative) {
  const std::string home = DataHomeFolder();
  return home.empty() ? std::string() : home + "/" + relative;
}

}  // namespace

std::string FolderVerbEntry(const std::string& executable) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Compare with Tarnwell\n"
         "Icon=folder\n"
         "Exec=" + KeyFileValue(DesktopExecArgument(executable)) + " %f\n"
         "MimeType=inode/directory;\n"
         "NoDisplay=true\n";
}

std::string BackgroundVerbAction(const std::string& executable) {
  return "[Nemo Action]\n"
         "Name=Open Tarnwell Here\n"
         "Comment=Open Tarnwell on this folder\n"
         "Exec=" + KeyFileValue(NemoExecArgument(executable)) + " %P\n"
         "Icon-Name=folder\n"
         "Selection=none\n"
         "Extensions=any;\n";
}

std::string FolderVerbPath() { return BelowDataHome("applications/tarnwell-compare-folder.desktop"); }

std::string BackgroundVerbPath() { return BelowDataHome("nemo/actions/tarnwell-open-here.nemo_action"); }

bool Register(const std::string& executable) {
  const bool folderVerb = WriteVerbFile(FolderVerbPath(), FolderVerbEntry(executable));
  const bool backgroundVerb = WriteVerbFile(BackgroundVerbPath(), BackgroundVerbAction(executable));
  return folderVerb && backgroundVerb;
}

bool IsRegistered() {
  struct stat st {};
  const std::string path = FolderVerbPath();
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool Unregister() {
  const bool folderVerb = RemoveVerbFile(FolderVerbPath());
  const bool backgroundVerb = RemoveVerbFile(BackgroundVerbPath());
  return folderVerb && backgroundVerb;
}

}  // namespace Tarnwell::ShellIntegration
