#pragma once
#include <string>
#include <vector>

#include "cli/command_result.h"

namespace Tarnwell {

class AutomationState;
class CollabSession;
class ResultsBroadcaster;
class ResultsIpcChannel;

// Runs one line of the console command language. The command word is matched
// case-insensitively against the dispatch table (command_table.cpp); each group of commands
// has its handlers in a file of its own (compare_command.cpp, ...). Used by one thread at a
// time; the automation record it works on is process-wide.
class CommandProcessor {
 public:
  // ipc and broadcaster may be null and are not owned.
  CommandProcessor(ResultsIpcChannel* ipc, ResultsBroadcaster* broadcaster);
  CommandProcessor(const CommandProcessor&) = delete;
  CommandProcessor& operator=(const CommandProcessor&) = delete;

  // Splits the line, drops every "--json" word (each switches JSON mode on for good) and
  // runs the command. Never throws: a handler's exception becomes "Error: <what>", exit 1.
  CommandResult Execute(const std::string& line);

  // JSON answers for the commands that support them; once on, it stays on.
  bool JsonMode() const { return jsonMode_; }
  void SetJsonMode(bool on) { jsonMode_ = on; }

  // The collaboration session that commands for the window instance go to first (the live
  // mode sets it); null for none. Not owned.
  void SetCollabSession(CollabSession* session) { collab_ = session; }

  // True when the collaboration session is set and connected.
  bool IsSessionConnected() const;
  // True when a window instance can be reached: through the connected collaboration
  // session, or else the connected results pipe.
  bool IsGuiConnected() const;
  // Sends one message to the window instance: to the session when it is connected, else
  // through the results pipe. False when neither is connected or the send failed.
  bool SendToGui(const std::string& message);
  // Hands a notification (FILE_OPENED, FILTER_CHANGED, ...) to the collaboration session
  // when one is set, connected or not (CollabSession::Send drops it then); never the pipe.
  bool NotifySession(const std::string& message);

  // Every handler takes the whole word list (word 0 as typed, "--json" words removed).
  using Handler = CommandResult (CommandProcessor::*)(const std::vector<std::string>& words);

  CommandResult HandleCompare(const std::vector<std::string>& words);
  CommandResult HandleDiff(const std::vector<std::string>& words);
  CommandResult HandleFilter(const std::vector<std::string>& words);
  CommandResult HandleResults(const std::vector<std::string>& words);
  CommandResult HandleSearch(const std::vector<std::string>& words);
  CommandResult HandleNavigate(const std::vector<std::string>& words);
  CommandResult HandleInvoke(const std::vector<std::string>& words);
  CommandResult HandleSet(const std::vector<std::string>& words);
  CommandResult HandleGoto(const std::vector<std::string>& words);
  CommandResult HandleGet(const std::vector<std::string>& words);
  CommandResult HandleOpen(const std::vector<std::string>& words);
  CommandResult HandleBookmark(const std::vector<std::string>& words);
  CommandResult HandleSources(const std::vector<std::string>& words);
  CommandResult HandleSession(const std::vector<std::string>& words);
  CommandResult HandleQuery(const std::vector<std::string>& words);
  CommandResult HandleStatus(const std::vector<std::string>& words);
  CommandResult HandleVerify(const std::vector<std::string>& words);

  // True when the glob matches the whole text: '*' any run (across '/' too), '?' one byte,
  // every other byte itself ignoring ASCII case.
  static bool GlobMatch(const std::string& glob, const std::string& text);

  // Whether "<field> <operator> <number>" holds for the counts of the last recorded
  // comparison. A condition that cannot be read (an unknown field, an unknown or missing
  // operator, a missing number or one that does not convert) is false.
  bool EvaluateCondition(const std::string& condition) const;

  CommandResult HandleExport(const std::vector<std::string>& words);
  CommandResult HandleMerge(const std::vector<std::string>& words);
  CommandResult HandleBatch(const std::vector<std::string>& words);
  CommandResult HandleTest(const std::vector<std::string>& words);

  // Runs every command line of the script at path in this processor and answers the JSON
  // summary of which lines succeeded. Scripts nest up to 16 levels deep.
  CommandResult RunBatchFile(const std::string& path);

 private:
  // Sends a request to the window instance: answer on success, else the not-connected or
  // did-not-receive failure (exit code 1).
  CommandResult SendWindowRequest(const std::string& message, const std::string& answer);

  // The handler of a lower-cased command word; null when the word is not a command.
  static Handler FindHandler(const std::string& word);
  CommandResult Dispatch(const std::string& line);

  // The built-in tests of HandleTest; each records its outcome in the automation record.
  CommandResult RunAllTests();
  CommandResult TestBasicComparison();
  CommandResult TestIpcSync();
  CommandResult TestJsonOutput();
  CommandResult TestQueryOperations();
  CommandResult TestStateManagement();

  bool jsonMode_ = false;
  ResultsIpcChannel* ipc_;
  ResultsBroadcaster* broadcaster_;
  CollabSession* collab_ = nullptr;
  AutomationState* state_;
  int batchDepth_ = 0;  // scripts running in this processor, the outermost included
};

}  // namespace Tarnwell
