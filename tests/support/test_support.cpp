/*
 * Test helpers that tie process-wide state to an object's lifetime and wrap small file, shell and
 * polling chores. Each scoped type captures something in its constructor (a new temp folder, an
 * environment variable's earlier value, the working directory) and undoes it in its destructor, so
 * several of them touching the same state must be destroyed in reverse order of creation. The free
 * functions stand alone: files are read and written whole in binary mode, shell commands run
 * through popen with only stdout captured, and Eventually polls a predicate.
 */
#include "support/test_support.h"

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/temp_folder.h"

namespace Tarnwell::TestKit {

ScopedTempDir::ScopedTempDir() : path_(MakePrivateTempFolder("twl_test_")) {
  // An empty path means the folder could not be made; throwing here keeps operator/ from yielding
  // paths such as "/x" at the filesystem root.
  if (path_.empty()) throw std::runtime_error("cannot create a temp folder");
}

ScopedTempDir::~ScopedTempDir() { RemoveTree(path_); }

std::string ScopedTempDir::operator/(const std::string& relative) const { return path_ + "/" + relative; }

ScopedEnv::ScopedEnv(const std::string& name, const char* value) : name_(name) {
  // The old value is read before any change, so the destructor can tell an unset variable from one
  // set to an empty string.
  if (const char* old = std::getenv(name.c_str())) {
    hadValue_ = true;
    oldValue_ = old;
  }
  if (value)
    ::setenv(name.c_str(), value, 1);
  else
    ::unsetenv(name.c_str());
}

ScopedEnv::~ScopedEnv() {
  if (hadValue_)
    ::setenv(name_.c_str(), oldValue_.c_str(), 1);
  else
    ::unsetenv(name_.c_str());
}

ScopedWorkingDirectory::ScopedWorkingDirectory(const std::string& path)
    : previous_(std::filesystem::current_path().string()) {
  std::filesystem::current_path(path);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when the earlier folder no longer
  // exists.
  std::filesystem::current_path(previous_, ec);
}

void WriteFile(const std::string& path, const std::string& content) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

CommandOutput RunShell(const std::string& commandLine) {
  CommandOutput result;
  FILE* pipe = ::popen(commandLine.c_str(), "r");
  if (!pipe) return result;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  int status = ::pclose(pipe);
  // A command ended by a signal reports -1, the same as a popen that could not start at all.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string ShellQuote(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    // Each single quote ends the quoting, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

bool Eventually(const std::function<bool()>& done, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    // At the deadline done is asked once more, so a condition met during the last 10 ms sleep
    // still counts as success.
    if (std::chrono::steady_clock::now() >= deadline) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace Tarnwell::TestKit
