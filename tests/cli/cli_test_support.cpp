/*
 * Builds the isolated environment the console tests run in, starts the built console as a shell
 * command with captured streams, and collects messages that handlers receive on other threads.
 */
#include "cli/cli_test_support.h"

#include <chrono>
#include <filesystem>

#include "platform/temp_folder.h"

namespace Tarnwell::TestKit {

CliSandbox::CliSandbox() {
  ProcessTempFolder();  // made under the real TMPDIR, so it outlives every sandbox
  for (const char* folder : {"config", "data", "runtime", "tmp"}) std::filesystem::create_directory(dir_ / folder);
  // The runtime folder is limited to its owner, as the XDG runtime directory rules require.
  std::filesystem::permissions(dir_ / "runtime", std::filesystem::perms::owner_all);
  const std::pair<const char*, const char*> variables[] = {
      {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"}, {"XDG_RUNTIME_DIR", "runtime"}, {"TMPDIR", "tmp"}};
  // The environment overrides are held in env_ for the sandbox's lifetime.
  for (const auto& [name, folder] : variables)
    env_.push_back(std::make_unique<ScopedEnv>(name, (dir_ / folder).c_str()));
  cwd_ = std::make_unique<ScopedWorkingDirectory>(dir_.Path());
}

CliRun RunCli(const std::vector<std::string>& arguments, const std::string& input) {
  return RunCliAt(TARNWELL_BINARY_DIR "/src/cli/tarnwell-cli", arguments, input);
}

// Standard input and standard error go through files named by a per-process counter, so successive
// runs use distinct names. Standard output comes back from RunShell.
CliRun RunCliAt(const std::string& program, const std::vector<std::string>& arguments, const std::string& input) {
  static int runNumber = 0;
  std::string base = std::filesystem::current_path().string() + "/.cli_run" + std::to_string(++runNumber);
  WriteFile(base + ".in", input);
  std::string command = ShellQuote(program);
  for (const std::string& argument : arguments) command += " " + ShellQuote(argument);
  command += " <" + ShellQuote(base + ".in") + " 2>" + ShellQuote(base + ".err");
  CommandOutput output = RunShell(command);
  CliRun run{output.exitCode, output.out, ReadFile(base + ".err")};
  std::filesystem::remove(base + ".in");
  std::filesystem::remove(base + ".err");
  return run;
}

std::function<void(const std::string&)> MessageCollector::Handler() {
  return [this](const std::string& message) {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.push_back(message);
    // Each new message wakes WaitFor to check its count again.
    changed_.notify_all();
  };
}

// A timeout returns fewer than count messages, so callers must check the size.
std::vector<std::string> MessageCollector::WaitFor(size_t count, int timeoutMs) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return messages_.size() >= count; });
  return messages_;
}

size_t CountOf(const std::string& text, const std::string& needle) {
  size_t count = 0;
  // Each search resumes after the previous match, so "aa" in "aaaa" counts 2.
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++count;
  return count;
}

}  // namespace Tarnwell::TestKit
