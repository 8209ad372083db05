#pragma once

namespace Tarnwell {

// The collaboration broker "Tarnwell-Broker", as tarnwell-cli and the window instance start
// it: without arguments and detached. It listens on a message socket in the runtime folder,
// announces it in "collab_session.json" of the local data folder (or, when another broker
// serves, exits at once and leaves that file alone), relays between the participants
// (CollabBroker) and logs to "Tarnwell-Broker.log" (mode 0600) beside the session file.
// Before it listens it removes the sockets that brokers killed earlier left in the runtime
// folder. It ends at SIGTERM or SIGINT, or when no participant has been connected for the
// setting "Collab/BrokerIdleSeconds" (default 30), removing its socket, the session file when
// that still names it, and the lock file of the session file. Returns the exit code: 0, also when another broker serves; 1 when
// it cannot serve; 2 for arguments.
int RunBrokerProgram(int argc, char** argv);

}  // namespace Tarnwell
