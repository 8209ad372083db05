// Reading script text: lines, tokens and variable substitution.
#include <algorithm>

#include "cli/command_helpers.h"
#include "cli/script_engine.h"

namespace Tarnwell {
namespace {

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::vector<std::string> ScriptEngine::SplitLines(const std::string& text) {
  std::vector<std::string> lines = SplitTextLines(text);
  for (std::string& line : lines) {
    line.erase(std::min(line.find('#'), line.size()));  // comments end the line, also inside quotes
    size_t last = line.find_last_not_of(" \t\r\n");
    // Only trailing blanks go: "  set x 1  # note" becomes "  set x 1", and the leading blanks
    // stay for Tokenize to skip.
    line.erase(last == std::string::npos ? 0 : last + 1);
  }
  return lines;
}

std::vector<std::string> ScriptEngine::Tokenize(const std::string& line,
                                                const std::map<std::string, std::string>& variables) {
  std::vector<std::string> tokens;
  std::string token;
  char quote = 0;  // the open quote character; 0 outside quotes
  // Example: a"b c"d gives the tokens "ab c" and "d", because the closing quote ends the token
  // that started before it.
  for (char c : line) {
    if (quote != 0) {
      if (c == quote) {
        tokens.push_back(SubstituteVariables(token, variables));  // also an empty token
        token.clear();
        quote = 0;
      } else {
        token += c;
      }
    } else if (c == ' ' || c == '\t') {
      // A run of blanks gives no empty tokens; only a closed quote can.
      if (!token.empty()) tokens.push_back(SubstituteVariables(token, variables));
      token.clear();
    } else if (c == '"' || c == '\'') {
      quote = c;  // text before the quote stays in the token
    } else {
      token += c;
    }
  }
  // An unclosed quote ends here too: its text so far becomes the last token, but an empty one is
  // dropped.
  if (!token.empty()) tokens.push_back(SubstituteVariables(token, variables));
  return tokens;
}

std::string ScriptEngine::SubstituteVariables(const std::string& token,
                                              const std::map<std::string, std::string>& variables) {
  std::string output;
  size_t at = 0;
  while (at < token.size()) {
    if (token[at] != '$') {
      output += token[at++];
      continue;
    }
    ++at;
    bool braced = at < token.size() && token[at] == '{';
    if (braced) ++at;
    size_t nameStart = at;
    while (at < token.size() && IsNameCharacter(token[at])) ++at;
    std::string name = token.substr(nameStart, at - nameStart);
    // A missing '}' is no error, so "${abc" reads the name abc; the braces are not kept in the
    // fallback, so an undefined ${x} comes out as $x.
    if (braced && at < token.size() && token[at] == '}') ++at;
    auto found = variables.find(name);
    // The lookup is by exact string, so names are case-sensitive.
    output += found != variables.end() ? found->second : "$" + name;
  }
  return output;
}

}  // namespace Tarnwell
