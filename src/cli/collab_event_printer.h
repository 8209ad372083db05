#pragma once
#include <string>

namespace Tarnwell {

// The live mode's view of the messages that arrive from the collaboration session. Every
// text taken from a message is passed through TerminalSafeText before it is shown.

// The string member key of message: the text after the first `"key":"` (no blanks between)
// up to the next double quote that is not escaped, with its JSON escapes decoded (the
// session's writers escape control bytes as \u00XX). Empty when there is no such member.
std::string ExtractCollabString(const std::string& message, const std::string& key);

// The number member key of message: after the first `"key":` and any blanks, the run of
// decimal digits and '-'. Empty when there is no such member or no digits.
std::string ExtractCollabNumber(const std::string& message, const std::string& key);

// What PrintCollabEvent writes for message: lines that begin with a carriage return and
// "[ts] ", end with the prompt "> " again; empty for WELCOME, HISTORY_START, HISTORY_END
// and SESSION_STARTED. A window's STATE answer shows its sources, row counts, options and
// selected row; its ERROR answer the request it could not do and why.
std::string FormatCollabEvent(const std::string& message);

// Writes FormatCollabEvent(message) to standard output and flushes it. The session's
// message handler in the live mode; runs on the session's reader thread.
void PrintCollabEvent(const std::string& message);

}  // namespace Tarnwell
