#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace Tarnwell {

class CommandProcessor;

// The console program: "--live" anywhere selects the live collaboration mode; "--script
// <path>" runs an automation script (RunScriptMode); no argument runs the interactive
// prompt; otherwise all arguments form one command. Returns the
// process exit code (the prompt always 0, one-shot the command's code).
int RunConsoleProgram(int argc, char** argv);

// The prompt loop: shows "> " on out, reads lines from in until end of input or "exit",
// runs them and prints their output (and "[ERROR] " lines) on out; the banner goes to err.
void RunInteractiveMode(CommandProcessor& processor, std::istream& in, std::ostream& out, std::ostream& err);

// The one-shot command text: the arguments joined by single blanks, without the "--json"
// arguments; jsonRequested tells whether there was one.
std::string JoinOneShotArguments(const std::vector<std::string>& arguments, bool& jsonRequested);

}  // namespace Tarnwell
