/*
 * Implements the sources command: list (the default with no subcommand), add, remove and clear.
 * Each one reads the configured paths from the automation state, changes a copy and writes the
 * whole list back. Listing has a text form with names escaped for the terminal and a JSON form
 * with an index and a path per entry.
 */
#include "cli/automation_state.h"
#include "cli/command_helpers.h"
#include "cli/command_processor.h"
#include "cli/terminal_text.h"
#include "core/json_escape.h"
#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

std::string ListText(const std::vector<std::string>& sources) {
  if (sources.empty()) return "No sources configured. Use: sources add <path>\n";
  std::string text = "Sources (" + std::to_string(sources.size()) + "):\n";
  for (size_t i = 0; i < sources.size(); ++i)
    text += "  [" + std::to_string(i) + "] " + TerminalName(sources[i]) + "\n";
  return text;
}

std::string ListJson(const std::vector<std::string>& sources) {
  std::string json = "{\"sources\":[";
  for (size_t i = 0; i < sources.size(); ++i)
    json += std::string(i > 0 ? "," : "") + "{\"index\":" + std::to_string(i) + ",\"path\":" + JsonQuote(sources[i]) + "}";
  return json + "]}";
}

}  // namespace

CommandResult CommandProcessor::HandleSources(const std::vector<std::string>& words) {
  // Only the subcommand is lower-cased; the path and index words keep their case.
  const std::string subcommand = words.size() > 1 ? AsciiLower(words[1]) : "list";
  std::vector<std::string> sources = state_->GetSources();

  if (subcommand == "list") {
    if (JsonMode()) return JsonAnswer(ListJson(sources));
    return SuccessResult(ListText(sources));
  }

  if (subcommand == "add") {
    if (words.size() < 3) return OutputFailure("Usage: sources add <path> [--type local|git|github|archive]\n");
    // The words after the path ("--type" and its value) are not read.
    sources.push_back(words[2]);
    state_->SetSources(sources);
    // The new source is last, so its index is the new size minus one: adding to two sources gives
    // index 2.
    const std::string index = std::to_string(sources.size() - 1);
    if (JsonMode()) return JsonAnswer("{\"added\":" + JsonQuote(words[2]) + ",\"index\":" + index + "}");
    return SuccessResult("Added source [" + index + "]: " + words[2] + "\n");
  }

  if (subcommand == "remove") {
    if (words.size() < 3) return OutputFailure("Usage: sources remove <index>\n");
    const std::optional<int32_t> index = ParseLeadingInt(words[2]);
    // A word that yields no number is refused here; a number outside the list is refused next,
    // with the valid range shown.
    if (!index) return OutputFailure("Error: invalid source index \"" + words[2] + "\"\n");
    // The upper bound is computed as a signed size, so an empty list reads "(0--1)" instead of
    // wrapping to a huge unsigned value.
    if (*index < 0 || static_cast<size_t>(*index) >= sources.size())
      return OutputFailure("Error: index " + std::to_string(*index) + " out of range (0-" +
                     std::to_string(static_cast<int64_t>(sources.size()) - 1) + ")\n");
    const std::string removed = sources[*index];
    // Erasing shifts each later source's index down by one.
    sources.erase(sources.begin() + *index);
    state_->SetSources(sources);
    return SuccessResult("Removed source [" + std::to_string(*index) + "]: " + removed + "\n");
  }

  if (subcommand == "clear") {
    state_->SetSources({});
    return SuccessResult("All sources cleared.\n");
  }

  return OutputFailure("Unknown sources subcommand. Use: list|add|remove|clear\n");
}

}  // namespace Tarnwell
