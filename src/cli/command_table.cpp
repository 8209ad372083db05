/*
 * Maps each command word to its member handler through a table built once, on the first lookup, as
 * a function-local static. The keys are string views of string literals, which live for the whole
 * program, so the views never dangle.
 */
#include <string_view>
#include <unordered_map>

#include "cli/command_processor.h"

namespace Tarnwell {

// The command language: each command word (lower case, whole words only) and its handler.
// "help" is answered by Execute itself.
CommandProcessor::Handler CommandProcessor::FindHandler(const std::string& word) {
  static const std::unordered_map<std::string_view, Handler> table = {
      {"compare", &CommandProcessor::HandleCompare},
      {"filter", &CommandProcessor::HandleFilter},
      {"results", &CommandProcessor::HandleResults},
      {"search", &CommandProcessor::HandleSearch},
      {"diff", &CommandProcessor::HandleDiff},
      {"navigate", &CommandProcessor::HandleNavigate},
      {"cmd", &CommandProcessor::HandleInvoke},
      {"invoke", &CommandProcessor::HandleInvoke},
      {"set", &CommandProcessor::HandleSet},
      {"goto", &CommandProcessor::HandleGoto},
      {"nav", &CommandProcessor::HandleGoto},
      {"get", &CommandProcessor::HandleGet},
      {"open", &CommandProcessor::HandleOpen},
      {"sources", &CommandProcessor::HandleSources},
      {"bookmark", &CommandProcessor::HandleBookmark},
      {"session", &CommandProcessor::HandleSession},
      {"verify", &CommandProcessor::HandleVerify},
      {"status", &CommandProcessor::HandleStatus},
      {"query", &CommandProcessor::HandleQuery},
      {"export", &CommandProcessor::HandleExport},
      {"merge", &CommandProcessor::HandleMerge},
      {"test", &CommandProcessor::HandleTest},
      {"batch", &CommandProcessor::HandleBatch},
  };
  // The match is exact, so the caller must lower-case the word first, as Dispatch does. "cmd" and
  // "invoke" share a handler, and "nav" goes to HandleGoto, not to HandleNavigate.
  auto found = table.find(word);
  return found == table.end() ? nullptr : found->second;
}

}  // namespace Tarnwell
