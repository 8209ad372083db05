#pragma once
#include <iosfwd>

namespace Tarnwell {

class CollabSession;

// "tarnwell-cli --live": joins the collaboration session as "CLI", prints what the other
// participants send (PrintCollabEvent), sends every typed line as a chat message and runs
// lines that begin with "/" as commands, whose messages for the window instance travel
// through the session. Runs until the end of standard input. No log file is opened.
// Returns 1 when no broker can be reached, else 0.
int RunLiveMode();

// The same with the given session and streams: the prompt, echoes and command output go to
// out and the connection failure to err; incoming events go to standard output.
int RunLiveMode(CollabSession& session, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace Tarnwell
