#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Tarnwell::TestKit {

// A fresh private folder, removed with its contents when the object goes.
class ScopedTempDir {
 public:
  ScopedTempDir();
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::string& Path() const { return path_; }
  // Path() + "/" + relative.
  std::string operator/(const std::string& relative) const;

 private:
  std::string path_;
};

// Sets an environment variable for the object's lifetime (null value: unset), then restores it.
class ScopedEnv {
 public:
  ScopedEnv(const std::string& name, const char* value);
  ~ScopedEnv();

 private:
  std::string name_;
  bool hadValue_ = false;
  std::string oldValue_;
};

// Makes path the working directory for the object's lifetime (for caches kept below it).
class ScopedWorkingDirectory {
 public:
  explicit ScopedWorkingDirectory(const std::string& path);
  ~ScopedWorkingDirectory();
  ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
  ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

 private:
  std::string previous_;
};

// Writes content to path, creating parent folders.
void WriteFile(const std::string& path, const std::string& content);

// The whole content of path ("" when unreadable).
std::string ReadFile(const std::string& path);

// Output and exit status of a shell command line (tests only: inputs are fixed texts).
struct CommandOutput {
  int exitCode = -1;
  std::string out;  // stdout
};
CommandOutput RunShell(const std::string& commandLine);

// A path quoted for the shell.
std::string ShellQuote(const std::string& text);

// Polls done every 10 ms until it holds or timeoutMs have passed; its last answer.
bool Eventually(const std::function<bool()>& done, int timeoutMs = 3000);

// The lines of a text, without their line feeds.
std::vector<std::string> Lines(const std::string& text);

}  // namespace Tarnwell::TestKit
