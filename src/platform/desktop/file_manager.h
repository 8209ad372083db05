#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Tarnwell {

class Launcher;

// The desktop's file manager as it answers on the session bus (org.freedesktop.FileManager1).
class FileManagerService {
 public:
  virtual ~FileManagerService() = default;

  // Asks the file manager to open the folders of the items (file: URIs) with the items
  // selected. False, with *error saying why, when no file manager took the call.
  virtual bool ShowItems(const std::vector<std::string>& uris, std::string* error) = 0;
};

// ShowItems through GIO's GDBus on the session bus; a call waits at most timeoutMs.
class SessionBusFileManager : public FileManagerService {
 public:
  explicit SessionBusFileManager(int timeoutMs = 5000) : timeoutMs_(timeoutMs) {}
  bool ShowItems(const std::vector<std::string>& uris, std::string* error) override;

 private:
  int timeoutMs_;
};

// The file: URI of path, made absolute first, each byte that a URI may not hold percent-encoded
// ("/tmp/a b.txt" gives "file:///tmp/a%20b.txt"); empty when it cannot be formed.
std::string FileUriOf(const std::string& path);

// Shows path selected in its folder through fileManager. When that fails, opens path's parent
// folder with launcher instead and returns why the file manager did not show it (for the
// caller's log); nothing when it did.
std::optional<std::string> RevealInFileManager(const std::string& path, FileManagerService& fileManager,
                                               Launcher& launcher);

}  // namespace Tarnwell
