#pragma once

namespace Tarnwell {

// The answer of a command for the window instance when neither the collaboration session
// nor the results pipe is connected.
inline constexpr const char* kNotConnectedToGui = "Not connected to GUI (no CollabSession or IPC pipe available).\n";

// The answer of a command whose request could not be sent to the window instance or the
// session (exit code 1).
inline constexpr const char* kGuiDidNotReceive = "Error: GUI did not receive the request\n";

}  // namespace Tarnwell
