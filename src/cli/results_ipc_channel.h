#pragma once
#include <memory>
#include <string>

namespace Tarnwell {

// The pipe name of the results channel to a window instance.
inline constexpr const char* kResultsPipeName = "Tarnwell_ResultsIPC";

// The results pipe to a running window instance: a client half that the console program
// connects once and writes one JSON text per message to, and a server half whose write
// the broadcaster uses. The command processor and the broadcaster only see this interface.
class ResultsIpcChannel {
 public:
  virtual ~ResultsIpcChannel() = default;

  // Opens the client connection; true when connected (at once when already connected).
  // Never waits for a window instance that is not listening.
  virtual bool Connect() = 0;
  // Ends the client connection.
  virtual void Disconnect() = 0;
  // True while the client connection is usable.
  virtual bool IsConnected() const = 0;
  // Writes the text as one message; true when it was written.
  virtual bool Send(const std::string& message) = 0;

  // True while the server half serves the pipe.
  virtual bool IsServerRunning() const = 0;
  // Writes the text to the server half's client; false when not serving or the write failed.
  virtual bool ServerWrite(const std::string& message) = 0;
};

// The channel for pipeName. Until the socket transport exists no window instance can be
// reached: Connect fails and the server half never runs.
std::unique_ptr<ResultsIpcChannel> CreateResultsIpcChannel(const std::string& pipeName);

}  // namespace Tarnwell
