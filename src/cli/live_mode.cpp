#include "cli/live_mode.h"

#include <iostream>
#include <string>

#include "cli/collab_event_printer.h"
#include "cli/collab_session.h"
#include "cli/command_processor.h"

namespace Tarnwell {
namespace {

constexpr const char* kHelp =
    "\n"
    "Tarnwell Live Mode\n"
    "=======================\n"
    "  /compare <dir1> <dir2>   Run a comparison\n"
    "  /status                  Show current GUI state\n"
    "  /query <pattern>         Search results for pattern\n"
    "  /help                    This help\n"
    "  anything else            Send as chat message to GUI operator\n"
    "\n";

void RunLine(const std::string& line, CollabSession& session, CommandProcessor& processor, std::ostream& out) {
  if (line.empty()) return;
  if (line[0] != '/') {
    session.SendChat(line);
    out << "[CLI] " << line << "\n";
    return;
  }
  std::string command = line.substr(1);
  if (command == "help" || command == "help ") {
    out << kHelp;
    return;
  }
  CommandResult result = processor.Execute(command);
  out << result.output;
  if (!result.success && !result.error.empty()) out << "[ERROR] " << result.error << "\n";
}

}  // namespace

int RunLiveMode(CollabSession& session, std::istream& in, std::ostream& out, std::ostream& err) {
  out << "[Collab] Connecting to Tarnwell GUI session..." << std::endl;
  if (!session.Start("CLI")) {
    err << "[Collab] Could not connect. Is the GUI running?" << std::endl;
    return 1;
  }
  out << "[Collab] Connected. Type /help for commands, or chat freely.\n\n";
  session.SetMessageHandler(PrintCollabEvent);
  {
    CommandProcessor processor(nullptr, nullptr);
    processor.SetCollabSession(&session);
    std::string line;
    for (;;) {
      out << "> " << std::flush;
      if (!std::getline(in, line)) break;
      RunLine(line, session, processor, out);
    }
    session.Disconnect();
  }
  return 0;
}

int RunLiveMode() {
  CollabSession session;
  return RunLiveMode(session, std::cin, std::cout, std::cerr);
}

}  // namespace Tarnwell
