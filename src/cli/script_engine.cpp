/*
 * Runs a script line by line. ExecuteBlock tokenizes each line with the current variables, sends
 * if and for-each-source to RunCondition and RunLoop, and sends everything else to RunCommand.
 * RunCondition and RunLoop find their bodies with FindBlockEnd and run them through nested
 * ExecuteBlock calls. One ScriptContext is shared by every block of a run. A command returning
 * false ends only its own block, while a non-zero exit code spreads outward through the stop flag.
 */
#include "cli/script_engine.h"

#include <algorithm>
#include <utility>

#include "cli/command_helpers.h"
#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

// The first blank- or tab-separated word of a line, lower-cased, read without tokenizing.
std::string FirstWord(const std::string& line) {
  // For example, "  Else x" gives "else", and a blank line gives an empty word, which matches no
  // keyword.
  size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos) return {};
  size_t stop = line.find_first_of(" \t", start);
  return AsciiLower(line.substr(start, stop == std::string::npos ? std::string::npos : stop - start));
}

}  // namespace

// An empty sink is replaced by the console sink.
ScriptEngine::ScriptEngine(ScriptLogSink sink) : sink_(sink ? std::move(sink) : ConsoleScriptSink()) {}

ScriptResult ScriptEngine::RunFile(const std::string& path) {
  std::string text;
  if (!ReadFileToString(path, text)) {
    ScriptResult result;
    result.success = false;
    result.error = "Cannot open script: " + path;
    return result;
  }
  Log("Running script: " + path);
  return RunText(text);
}

ScriptResult ScriptEngine::RunText(const std::string& text) {
  std::vector<std::string> lines = SplitLines(text);
  ScriptContext context;
  return ExecuteBlock(context, lines, 0, lines.size());
}

void ScriptEngine::Log(const std::string& message) {
  std::lock_guard<std::mutex> lock(sinkMutex_);
  sink_(message);
}

ScriptResult ScriptEngine::ExecuteBlock(ScriptContext& context, const std::vector<std::string>& lines, size_t first,
                                        size_t end) {
  ScriptResult result;
  size_t at = first;
  while (at < end) {
    if (lines[at].empty()) {
      ++at;
      continue;
    }
    std::vector<std::string> tokens = Tokenize(lines[at], context.variables);
    if (tokens.empty()) {
      ++at;
      continue;
    }
    std::string word = AsciiLower(tokens[0]);
    bool stop = false;
    if (word == "if") {
      at = RunCondition(context, lines, tokens, at, end, result, stop);
      if (stop) return result;  // a nested non-zero exit code ends every enclosing block
    } else if (word == "for-each-source") {
      at = RunLoop(context, lines, tokens, at, end, result, stop);
      if (stop) return result;
    } else {
      // A false result stops only this block; the count below is still filled in, and the caller
      // decides whether to go on.
      if (!RunCommand(word, context, tokens, result)) break;
      ++at;
    }
  }
  // differenceCount is refreshed on every normal return, overwriting any count a command set.
  result.differenceCount = context.DifferenceCount();
  return result;
}

size_t ScriptEngine::RunCondition(ScriptContext& context, const std::vector<std::string>& lines,
                                  const std::vector<std::string>& tokens, size_t at, size_t end,
                                  ScriptResult& result, bool& stop) {
  bool holds = EvaluateCondition(tokens, context);
  // The if body ends at its matching else or endif; taking the minimum with end keeps a missing
  // terminator from running the body past the enclosing block.
  size_t bodyEnd = FindBlockEnd(lines, at + 1, true);
  if (holds) {
    result = ExecuteBlock(context, lines, at + 1, std::min(bodyEnd, end));
    if (result.exitCode != 0) {
      stop = true;
      return end;
    }
  }
  // Without an else, execution resumes after the endif: for example, an if at index 4 with its
  // endif at 7 resumes at 8.
  if (bodyEnd >= end || FirstWord(lines[bodyEnd]) != "else") return bodyEnd + 1;
  // The else part ends only at the matching endif, since stopAtElse is false here.
  size_t elseEnd = FindBlockEnd(lines, bodyEnd + 1, false);
  if (!holds) {
    result = ExecuteBlock(context, lines, bodyEnd + 1, std::min(elseEnd, end));
    stop = result.exitCode != 0;
  }
  return elseEnd + 1;
}

size_t ScriptEngine::RunLoop(ScriptContext& context, const std::vector<std::string>& lines,
                             const std::vector<std::string>& tokens, size_t at, size_t end, ScriptResult& result,
                             bool& stop) {
  // The loop variable defaults to src. Each pass sets it to the source's location, or to its
  // gitRepoPath when location is empty, and the last value stays after the loop.
  const std::string name = tokens.size() >= 2 ? tokens[1] : "src";
  size_t bodyEnd = FindBlockEnd(lines, at + 1, false);
  // The sources as the loop starts: a body that sets sources does not change the passes.
  const std::vector<SourceLocation> sources = context.sources;
  for (const SourceLocation& source : sources) {
    context.variables[name] = !source.location.empty() ? source.location : source.gitRepoPath;
    result = ExecuteBlock(context, lines, at + 1, std::min(bodyEnd, end));
    if (result.exitCode != 0) {
      stop = true;
      return end;
    }
  }
  return bodyEnd + 1;
}

bool ScriptEngine::RunCommand(const std::string& word, ScriptContext& context, const std::vector<std::string>& tokens,
                              ScriptResult& result) {
  if (word == "else" || word == "endif" || word == "endfor") return true;  // unmatched markers
  if (word == "var") {
    if (tokens.size() >= 3)
      context.variables[tokens[1]] = tokens[2];
    else
      Log("var: usage: var name value");
    return true;
  }
  if (word == "log") {
    if (tokens.size() >= 2) Log(tokens[1]);
    return true;
  }
  if (word == "set") return SetVariable(context, tokens);
  if (word == "compare") return RunCompare(context);
  if (word == "filter") return AddFilter(context, tokens);
  if (word == "sync" || word == "copy") return SyncSources(context, tokens);
  if (word == "report") return WriteReport(context, tokens, result);
  if (word == "snapshot") return TakeSnapshot(context, tokens);
  if (word == "if-different") return IfDifferent(context, tokens, result);
  if (word == "wait") return Wait(tokens);
  Log("Unknown command: " + word);
  return true;
}

// Counts nested if and for-each-source openers so that only the closing word at depth zero ends
// the block. endif and endfor are not matched by kind, so either one closes either opener. Returns
// lines.size() when no end is found.
size_t ScriptEngine::FindBlockEnd(const std::vector<std::string>& lines, size_t first, bool stopAtElse) {
  int depth = 0;
  for (size_t at = first; at < lines.size(); ++at) {
    std::string word = FirstWord(lines[at]);
    if (word == "if" || word == "for-each-source") {
      ++depth;
    } else if (word == "endif" || word == "endfor") {
      if (depth == 0) return at;
      --depth;
    } else if (word == "else" && depth == 0 && stopAtElse) {
      return at;
    }
  }
  return lines.size();
}

}  // namespace Tarnwell
