/*
 * Entry point of the console program. It picks live mode, script mode, one-shot mode or the
 * interactive prompt from the arguments. For the last two it opens the log, creates the results
 * pipe and a broadcaster on it, tries to connect, and builds a CommandProcessor that holds raw
 * pointers to both. The teardown order therefore destroys the processor first, then the
 * broadcaster, then the channel.
 */
#include "cli/console_program.h"

#include <cstdio>
#include <iostream>
#include <memory>

#include "cli/command_processor.h"
#include "cli/live_mode.h"
#include "cli/results_broadcaster.h"
#include "cli/results_ipc_channel.h"
#include "cli/script_mode.h"
#include "core/logger.h"
#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

constexpr const char* kLogFile = "Tarnwell-cli.log";

int RunOneShot(CommandProcessor& processor, const std::vector<std::string>& arguments) {
  bool json = false;
  std::string command = JoinOneShotArguments(arguments, json);
  if (json) processor.SetJsonMode(true);
  CommandResult result = processor.Execute(command);
  // In JSON mode the one-shot JSON is printed when the command produced any; otherwise the normal
  // output is printed.
  std::cout << (json && !result.json.empty() ? result.json + "\n" : result.output) << std::flush;
  return result.exitCode;
}

}  // namespace

std::string JoinOneShotArguments(const std::vector<std::string>& arguments, bool& jsonRequested) {
  jsonRequested = false;
  std::string command;
  // Example: the arguments compare, "a b" and --json give "compare a b" with jsonRequested true.
  // The tokenizer later splits "a b" into two words unless the argument carried its own quotes.
  for (const std::string& argument : arguments) {
    if (argument == "--json") {
      jsonRequested = true;
      continue;
    }
    if (!command.empty()) command += ' ';
    command += argument;
  }
  return command;
}

void RunInteractiveMode(CommandProcessor& processor, std::istream& in, std::ostream& out, std::ostream& err) {
  err << "\nTarnwell - CLI Interactive Mode\n"
      << std::string(44, '=') << "\n\n"
      << "Type 'help' for all automation commands, or 'exit' to quit.\n"
      << "Type 'status' to see current state.\n\n"
      << "[CLI] Tarnwell - Interactive Mode\n"
      << "[CLI] Type 'help' for commands, 'exit' to quit\n\n"
      << std::flush;
  std::string line;
  for (;;) {
    out << "> " << std::flush;
    // End of input or a read failure ends the loop without the goodbye line.
    if (!std::getline(in, line)) break;
    std::string command = TrimBlanks(line);
    if (command.empty()) continue;
    // The comparison is exact after trimming, so "EXIT" is run as a command and fails as unknown.
    if (command == "exit") {
      out << "[CLI] Goodbye\n\n" << std::flush;
      break;
    }
    CommandResult result = processor.Execute(command);
    out << result.output;
    // Results built by OutputFailure have no error text, so they print only their output.
    if (!result.success && !result.error.empty()) out << "[ERROR] " << result.error << "\n";
    out << std::flush;
  }
}

int RunConsoleProgram(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // "--live" is checked before anything else, so no log is opened here for live mode.
  for (const std::string& argument : arguments)
    if (argument == "--live") return RunLiveMode();
  // "--script" counts only as the first argument; anywhere else it becomes part of a one-shot
  // command.
  if (!arguments.empty() && arguments[0] == "--script") {
    Logger::Instance().Open(kLogFile, INFO);
    int exitCode = RunScriptMode(arguments);
    Logger::Instance().Close();
    return exitCode;
  }

  Logger::Instance().Open(kLogFile, INFO);
  std::unique_ptr<ResultsIpcChannel> channel = CreateResultsIpcChannel(kResultsPipeName);
  auto broadcaster = std::make_unique<ResultsBroadcaster>(channel.get());
  // A failed connection is not an error: commands then run locally, and SendToGui reports not
  // connected.
  bool connected = channel->Connect();
  std::fputs(connected ? "[CLI] Connected to GUI IPC server\n" : "[CLI] GUI not running (will operate standalone)\n",
             stderr);
  auto processor = std::make_unique<CommandProcessor>(channel.get(), broadcaster.get());

  if (!arguments.empty()) {
    int exitCode = RunOneShot(*processor, arguments);
    Logger::Instance().Close();
    // The unique_ptrs are destroyed in reverse order of declaration, which is the same order as
    // the explicit resets below.
    return exitCode;  // the processor, the broadcaster and the channel go in that order
  }
  RunInteractiveMode(*processor, std::cin, std::cout, std::cerr);
  if (connected) channel->Disconnect();
  processor.reset();
  broadcaster.reset();
  channel.reset();
  Logger::Instance().Close();
  return 0;
}

}  // namespace Tarnwell
