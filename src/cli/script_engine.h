#pragma once
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "cli/script_context.h"
#include "cli/script_log_sink.h"
#include "cli/script_result.h"
#include "records/source_location.h"

namespace Tarnwell {

// Runs automation scripts (".twlscript"): one command a line, '#' comments, variables,
// if/else/endif blocks and for-each-source/endfor loops over the script's sources. Each
// run starts from an empty ScriptContext; runs share nothing but the sink. A run executes
// on the calling thread; exceptions of the services that commands call (comparison,
// reports, sync, snapshots) leave RunFile and RunText.
class ScriptEngine {
 public:
  // An engine logging through sink; an empty sink means ConsoleScriptSink().
  explicit ScriptEngine(ScriptLogSink sink = {});
  ScriptEngine(const ScriptEngine&) = delete;
  ScriptEngine& operator=(const ScriptEngine&) = delete;

  // Runs the script file at path. A file that cannot be read gives success false and the
  // error "Cannot open script: <path>" without a log line; otherwise "Running script: <path>"
  // is logged and the text is run.
  ScriptResult RunFile(const std::string& path);

  // Runs a script text as one block.
  ScriptResult RunText(const std::string& text);

  // Hands one log line to the sink; calls from several threads are serialised.
  void Log(const std::string& message);

  // The text's lines (split at line feeds), each cut at its first '#' and stripped of
  // trailing blanks, tabs, CR and LF; empty lines are kept, so an index is a line number.
  static std::vector<std::string> SplitLines(const std::string& text);

  // The tokens of a line: split at blanks and tabs outside quotes; '...' or "..." quote
  // blanks and the other quote character, and a closing quote ends its token (also an
  // empty one); no escapes. Every token has its variables substituted.
  static std::vector<std::string> Tokenize(const std::string& line,
                                           const std::map<std::string, std::string>& variables);

  // token with each $name or ${name} (names of ASCII letters, digits and '_') replaced by
  // the variable's value; an undefined reference stays as '$' + name. Values are not
  // scanned again.
  static std::string SubstituteVariables(const std::string& token,
                                         const std::map<std::string, std::string>& variables);

  // The source a script names: "github://owner/repo[@ref]" (ref "main" when absent),
  // "git://<repository path>[@ref]" (ref HEAD when absent), or a local folder.
  static SourceLocation ParseSourceSpec(const std::string& text);

 private:
  // Runs lines [first, end); stops when a command returns false or a nested block ends
  // with a non-zero exit code (then that nested result is returned).
  ScriptResult ExecuteBlock(ScriptContext& context, const std::vector<std::string>& lines, size_t first,
                            size_t end);
  // Runs the "if" block at lines[at] with its optional "else" part; returns the index of
  // the line after the block. A nested result with a non-zero exit code is left in result
  // and stop set.
  size_t RunCondition(ScriptContext& context, const std::vector<std::string>& lines, const std::vector<std::string>& tokens,
                      size_t at, size_t end, ScriptResult& result, bool& stop);
  // Runs the "for-each-source" loop at lines[at]; the same contract as RunCondition.
  size_t RunLoop(ScriptContext& context, const std::vector<std::string>& lines, const std::vector<std::string>& tokens,
                 size_t at, size_t end, ScriptResult& result, bool& stop);
  // Runs one plain command; false stops the block.
  bool RunCommand(const std::string& word, ScriptContext& context, const std::vector<std::string>& tokens,
                  ScriptResult& result);

  // The index of the endif/endfor (or, with stopAtElse, else) closing the block that
  // starts at first, nesting counted over the whole script; lines.size() when there is none.
  static size_t FindBlockEnd(const std::vector<std::string>& lines, size_t first, bool stopAtElse);
  // Whether the condition of an "if" line holds.
  static bool EvaluateCondition(const std::vector<std::string>& tokens, const ScriptContext& context);

  // The commands; each returns false to stop the current block.
  bool SetVariable(ScriptContext& context, const std::vector<std::string>& tokens);
  bool RunCompare(ScriptContext& context);
  bool AddFilter(ScriptContext& context, const std::vector<std::string>& tokens);
  bool SyncSources(ScriptContext& context, const std::vector<std::string>& tokens);
  bool WriteReport(ScriptContext& context, const std::vector<std::string>& tokens, ScriptResult& result);
  bool TakeSnapshot(ScriptContext& context, const std::vector<std::string>& tokens);
  bool IfDifferent(ScriptContext& context, const std::vector<std::string>& tokens, ScriptResult& result);
  bool Wait(const std::vector<std::string>& tokens);

  ScriptLogSink sink_;
  std::mutex sinkMutex_;  // one sink call at a time
};

}  // namespace Tarnwell
