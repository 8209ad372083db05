// The commands of the script language (all but var, log and the block words).
#include <chrono>
#include <thread>

#include "cli/command_helpers.h"
#include "cli/script_engine.h"
#include "cli/source_copies.h"
#include "core/nway_sync.h"
#include "engine/nway_comparison_engine.h"
#include "engine/report_exporter.h"
#include "sources/folder_snapshot.h"

namespace Tarnwell {
namespace {

// Matched case-sensitively at the start of a variable name; only names that begin with it also set
// a source.
const std::string kSourcePrefix = "source";
// The highest source number "set sourceN" accepts, so a typo cannot allocate millions.
constexpr uint32_t kMaxScriptSources = 1000;

}  // namespace

// Stores every name as a variable first, then for sourceN also sets sources[N-1], growing the list
// with value-initialized entries. For example, set source3 /a on an empty list resizes it to 3 and
// fills index 2.
bool ScriptEngine::SetVariable(ScriptContext& context, const std::vector<std::string>& tokens) {
  if (tokens.size() < 3) {
    Log("set: usage: set sourceN <path>");
    return false;
  }
  const std::string& name = tokens[1];
  context.variables[name] = tokens[2];
  if (name.compare(0, kSourcePrefix.size(), kSourcePrefix) != 0) return true;
  std::optional<uint32_t> number = ParseLeadingUint32(name.substr(kSourcePrefix.size()));
  // An invalid or out-of-range number still leaves the variable set and the script running; only
  // the source list is left untouched.
  if (!number || *number == 0 || *number > kMaxScriptSources) {
    Log("set: invalid source index in: " + name);
    return true;
  }
  if (context.sources.size() < *number) context.sources.resize(*number);
  context.sources[*number - 1] = ParseSourceSpec(tokens[2]);
  return true;
}

// Runs the engine over all sources with the script's options and logs its progress messages; the
// results replace those of any earlier comparison.
bool ScriptEngine::RunCompare(ScriptContext& context) {
  if (context.sources.empty()) {
    Log("compare: no sources set");
    return false;
  }
  Log("Comparing " + std::to_string(context.sources.size()) + " source(s)...");
  {
    NWayComparisonEngine engine;
    context.results = engine.RunNWayComparison(
        context.sources, context.options, [this](const std::string& message, int) { Log(message); }, nullptr);
  }
  context.hasResults = true;
  Log("Comparison complete: " + std::to_string(context.results.size()) + " files, " +
      std::to_string(context.DifferenceCount()) + " difference(s).");
  return true;
}

// Any second word other than exclude makes an include rule, and a missing pattern is ignored
// without a message. Rules only accumulate, so each one applies to every later compare.
bool ScriptEngine::AddFilter(ScriptContext& context, const std::vector<std::string>& tokens) {
  if (tokens.size() < 3) return true;
  FilterRule rule;
  rule.pattern = tokens[2];
  rule.isExclude = tokens[1] == "exclude";
  rule.isRegex = tokens.size() >= 4 && tokens[3] == "regex";
  context.options.filters.push_back(rule);
  return true;
}

// Script numbers count from 1, so sync 1 2 copies from index 0 to index 1; copy runs the same
// command.
bool ScriptEngine::SyncSources(ScriptContext& context, const std::vector<std::string>& tokens) {
  if (!context.hasResults) {
    Log("sync: run compare first");
    return false;
  }
  if (tokens.size() < 3) {
    Log("sync: usage: sync <srcIdx> <dstIdx>");
    return false;
  }
  std::optional<uint32_t> from = ParseLeadingUint32(tokens[1]);
  std::optional<uint32_t> to = ParseLeadingUint32(tokens[2]);
  if (!from || !to) {
    Log("sync: invalid source indices");
    return true;
  }
  Log("Syncing source " + tokens[1] + " -> source " + tokens[2] + "...");
  // Source number 0 wraps to an index SyncNWay refuses.
  // The script goes on either way; the log file holds the reason of each failure.
  if (!SyncNWay(context.results, context.sources, uint64_t{*from} - 1, uint64_t{*to} - 1,
                [this](const std::string& message, int) { Log(message); }, nullptr))
    Log("sync: not every file was copied (the log names each failure)");
  return true;
}

// Only csv fills the deferred digests before exporting. A failed write is logged but returns true,
// so the script continues, while an unknown format or a missing argument stops the block.
bool ScriptEngine::WriteReport(ScriptContext& context, const std::vector<std::string>& tokens,
                               ScriptResult& result) {
  if (!context.hasResults) {
    Log("report: run compare first");
    return false;
  }
  if (tokens.size() < 3) {
    Log("report: usage: report <format> <path>");
    return false;
  }
  const std::string& format = tokens[1];
  const std::string& path = tokens[2];
  bool written = false;
  if (format == "csv") {
    FillDeferredDigests(context.results, context.sources);
    written = ReportExporter::ExportCsv(context.results, context.sources, path);
  } else if (format == "html") {
    written = ReportExporter::ExportHtml(context.results, context.sources, path);
  } else if (format == "json") {
    written = ReportExporter::ExportJson(context.results, context.sources, path);
  } else {
    Log("report: unknown format: " + format);
    return false;
  }
  if (written) {
    Log("Report written: " + path);
    // result.message carries the written path back in the block's result.
    result.message = path;
  } else {
    Log("report: failed to write " + path);
  }
  return true;
}

// A missing argument stops the block, but any subcommand other than take is ignored. The capture
// is saved through the shared FolderSnapshot instance.
bool ScriptEngine::TakeSnapshot(ScriptContext& context, const std::vector<std::string>& tokens) {
  if (tokens.size() < 4) {
    Log("snapshot take <label> <path>");
    return false;
  }
  if (tokens[1] != "take") return true;
  const std::string& label = tokens[2];
  // A variable's name stands for its value, so "snapshot take nightly src" works in a loop.
  auto variable = context.variables.find(tokens[3]);
  const std::string& folder = variable != context.variables.end() ? variable->second : tokens[3];
  Log("Taking snapshot of: " + folder);
  FolderSnapshot& snapshots = FolderSnapshot::Instance();
  std::string saved = snapshots.SaveSnapshot(snapshots.Capture(folder, label, false, nullptr));
  if (!saved.empty()) Log("Snapshot saved: " + saved);
  return true;
}

// Returning false ends the current block, and with a non-zero exit code RunCondition and RunLoop
// also stop every enclosing block. With no results or no differences, the command is skipped and
// the script goes on.
bool ScriptEngine::IfDifferent(ScriptContext& context, const std::vector<std::string>& tokens, ScriptResult& result) {
  uint64_t differences = context.DifferenceCount();
  if (!context.hasResults || context.results.empty() || differences == 0) return true;
  if (tokens.size() < 3 || tokens[1] != "exit") return true;
  std::optional<int32_t> code = ParseLeadingInt(tokens[2]);
  if (!code) {
    Log("if-different: invalid exit code: " + tokens[2]);
    return false;
  }
  result.exitCode = *code;
  result.differenceCount = differences;
  Log("if-different: " + std::to_string(differences) + " differences found, exiting with code " + tokens[2]);
  return false;
}

// Sleeps in slices of at most 24 hours until the steady-clock deadline, rechecking the clock after
// each wake so an early wake-up sleeps again. For example, wait 90 sleeps the rounded-up remainder
// of about 90000 ms in one call.
bool ScriptEngine::Wait(const std::vector<std::string>& tokens) {
  if (tokens.size() < 2) return true;
  std::optional<int32_t> seconds = ParseLeadingInt(tokens[1]);
  if (!seconds) {
    Log("wait: invalid seconds value: " + tokens[1]);
    return false;
  }
  if (*seconds < 0) {
    Log("wait: seconds must be non-negative");
    return false;
  }
  Log("Waiting " + std::to_string(*seconds) + " second(s)...");
  using std::chrono::steady_clock;
  const steady_clock::time_point deadline = steady_clock::now() + std::chrono::seconds(*seconds);
  for (steady_clock::time_point now = steady_clock::now(); now < deadline; now = steady_clock::now()) {
    // Rounding up keeps a sub-millisecond remainder from truncating to zero, which would spin the
    // loop.
    auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(remaining, std::chrono::hours(24)));
  }
  return true;
}

}  // namespace Tarnwell
