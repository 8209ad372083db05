#pragma once
#include <iosfwd>

namespace Tarnwell {

class CollabSession;

// Exit codes of the live mode besides 0 (the end of input).
inline constexpr int kLiveNoBroker = 1;          // no broker could be reached at the start
inline constexpr int kLiveConnectionFailed = 3;  // the session refused, broke off or disconnected us

// "tarnwell-cli --live": joins the collaboration session as "CLI", prints what the other
// participants send (PrintCollabEvent), sends every typed line as a chat message and runs
// lines that begin with "/" as commands, whose messages for the window instance travel
// through the session. Runs until the end of standard input. No log file is opened.
// When the broker goes away the mode says so at once, joins again once after a second and
// leaves with kLiveConnectionFailed when that fails; a broker that disconnects it says why,
// and the mode leaves with kLiveConnectionFailed. A chat line that cannot be sent is never
// echoed as sent. A session file naming a live broker at a socket this user cannot trust
// ends the mode at the start with kLiveConnectionFailed and the reason.
int RunLiveMode();

// The same with the given session, reading lines from inputFd: the prompt, echoes and command
// output go to out and the connection failures to err; incoming events and the lost-connection
// lines go to standard output.
int RunLiveMode(CollabSession& session, int inputFd, std::ostream& out, std::ostream& err);

}  // namespace Tarnwell
