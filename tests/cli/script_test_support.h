#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "cli/script_engine.h"

namespace Tarnwell::TestKit {

// An engine whose log lines are kept in order.
class RecordingScriptEngine {
 public:
  RecordingScriptEngine() : engine_([this](const std::string& line) { lines_.push_back(line); }) {}

  ScriptResult Run(const std::string& text) { return engine_.RunText(text); }
  ScriptResult RunFile(const std::string& path) { return engine_.RunFile(path); }
  // Every line logged so far.
  const std::vector<std::string>& Lines() const { return lines_; }
  // The lines without the comparison's own progress (those between "Comparing ..." and
  // "Comparison complete: ...").
  std::vector<std::string> LinesWithoutProgress() const;
  // Forgets the lines logged so far.
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  ScriptEngine engine_;
};

}  // namespace Tarnwell::TestKit
