/*
 * Runs the console's live mode: joins a collaboration session, reads typed lines, sends plain
 * lines as chat and runs slash lines through a CommandProcessor tied to that session. BrokerLoss
 * is shared by two threads under its mutex: the session's disconnect handler calls Happened on the
 * reader thread, and the command loop calls Take after each read. Happened wakes the line reader,
 * so a blocked read returns and the loss is acted on without waiting for input.
 */
#include "cli/live_mode.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "cli/collab_event_printer.h"
#include "cli/collab_session.h"
#include "cli/command_processor.h"
#include "cli/terminal_text.h"
#include "platform/wakeable_line_reader.h"

namespace Tarnwell {
namespace {

constexpr auto kRejoinPause = std::chrono::seconds(1);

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

// What the session's reader thread saw of the broker's going, for the command loop.
class BrokerLoss {
 public:
  explicit BrokerLoss(WakeableLineReader& reader) : reader_(reader) {}

  // On the reader thread: says at once what happened and wakes the command loop.
  void Happened(const std::string& reason) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      lost_ = true;
      reason_ = reason;
    }
    // The carriage return starts the notice at the beginning of the line, over the prompt; the
    // broker's reason passes through TerminalSafeText first.
    std::string line = reason.empty() ? "\r[Collab] Connection to the broker lost\n"
                                      : "\r[Collab] Disconnected by the broker: " + TerminalSafeText(reason) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    reader_.Wake();
  }

  // Takes the loss when there was one: true, with the broker's reason (empty when it just went).
  bool Take(std::string& reason) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Clearing the flag hands each loss to the loop only once; a second loss before Take only
    // replaces the reason.
    if (!lost_) return false;
    lost_ = false;
    reason = reason_;
    return true;
  }

 private:
  WakeableLineReader& reader_;
  std::mutex mutex_;
  bool lost_ = false;
  std::string reason_;
};

void RunLine(const std::string& line, CollabSession& session, CommandProcessor& processor, std::ostream& out) {
  if (line.empty()) return;
  if (line[0] != '/') {
    if (session.SendChat(line))
      out << "[CLI] " << line << "\n";
    else
      out << "[Collab] Not sent: there is no connection to the broker\n";
    return;
  }
  std::string command = line.substr(1);
  // A trailing blank after help is accepted as well; every other command goes to the processor
  // unchanged.
  if (command == "help" || command == "help ") {
    out << kHelp;
    return;
  }
  CommandResult result = processor.Execute(command);
  out << result.output;
  if (!result.success && !result.error.empty()) out << "[ERROR] " << result.error << "\n";
}

// After the broker was lost: true when the session is joined again (once, after a pause),
// false when the mode must end. A broker that disconnected us on purpose is not rejoined.
bool Rejoin(CollabSession& session, const std::string& reason, std::ostream& out, std::ostream& err) {
  // A nonempty reason means the broker ended the session itself, so no rejoin is tried.
  if (!reason.empty()) return false;
  std::this_thread::sleep_for(kRejoinPause);
  if (session.Start("CLI")) {
    out << "[Collab] Reconnected.\n";
    return true;
  }
  err << "[Collab] Could not reconnect to the broker." << std::endl;
  return false;
}

}  // namespace

int RunLiveMode(CollabSession& session, int inputFd, std::ostream& out, std::ostream& err) {
  out << "[Collab] Connecting to Tarnwell GUI session..." << std::endl;
  // A refusal with a reason exits with kLiveConnectionFailed, and a plain failure to connect exits
  // with kLiveNoBroker.
  if (!session.Start("CLI")) {
    std::string refusal = session.RefusalReason();
    if (!refusal.empty()) {
      err << "[Collab] " << refusal << "." << std::endl;
      return kLiveConnectionFailed;
    }
    err << "[Collab] Could not connect. Is the GUI running?" << std::endl;
    return kLiveNoBroker;
  }
  out << "[Collab] Connected. Type /help for commands, or chat freely.\n\n";
  WakeableLineReader reader(inputFd);
  BrokerLoss loss(reader);
  session.SetMessageHandler(PrintCollabEvent);
  // The handler holds loss by reference, which is why it is reset at the end, before loss goes out
  // of scope.
  session.SetDisconnectHandler([&loss](const std::string& reason) { loss.Happened(reason); });
  int exitCode = 0;
  {
    // The processor lives in an inner block so that it is gone before the session's handlers are
    // cleared.
    CommandProcessor processor(nullptr, nullptr);
    processor.SetCollabSession(&session);
    std::string line;
    std::string reason;
    for (;;) {
      out << "> " << std::flush;
      WakeableLineReader::Result read = reader.ReadLine(line);
      if (read == WakeableLineReader::Result::kEnd) break;
      // A wake-up returns neither a line nor the end, so the loop goes straight on to the loss
      // check.
      if (read == WakeableLineReader::Result::kLine) RunLine(line, session, processor, out);
      if (loss.Take(reason) && !Rejoin(session, reason, out, err)) {
        exitCode = kLiveConnectionFailed;
        break;
      }
    }
    session.Disconnect();
  }
  session.SetDisconnectHandler(nullptr);
  session.SetMessageHandler(nullptr);
  return exitCode;
}

int RunLiveMode() {
  CollabSession session;
  return RunLiveMode(session, STDIN_FILENO, std::cout, std::cerr);
}

}  // namespace Tarnwell
