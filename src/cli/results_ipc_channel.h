#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Tarnwell {

// The pipe name of the results channel to a window instance.
inline constexpr const char* kResultsPipeName = "Tarnwell_ResultsIPC";

// The largest message the client half accepts; a longer one ends the connection.
inline constexpr size_t kMaxResultsIpcMessageBytes = 65535;

// The results pipe to a running window instance: a client half that the console program
// connects once and writes one JSON text per message to, and a server half whose write
// the broadcaster uses. The command processor and the broadcaster only see this interface.
class ResultsIpcChannel {
 public:
  using MessageHandler = std::function<void(const std::string& message)>;

  virtual ~ResultsIpcChannel() = default;

  // Receives each message the window instance writes, on the channel's reader thread, cut
  // at its first zero byte. Install it before Connect; without one, messages are dropped.
  virtual void SetMessageHandler(MessageHandler handler) = 0;
  // Opens the client connection; true when connected (at once when already connected).
  // Never waits for a window instance that is not listening.
  virtual bool Connect() = 0;
  // Ends the client connection and joins its reader thread; returns promptly.
  virtual void Disconnect() = 0;
  // True while the client connection is usable; a failed read (the window instance went
  // away, or sent a message longer than kMaxResultsIpcMessageBytes) clears it.
  virtual bool IsConnected() const = 0;
  // Writes the text as one message; true when it was written. An empty text is not sent.
  virtual bool Send(const std::string& message) = 0;

  // True while the server half serves the pipe.
  virtual bool IsServerRunning() const = 0;
  // Writes the text to the server half's client; false when not serving or the write failed.
  virtual bool ServerWrite(const std::string& message) = 0;
};

// The channel over the message socket pipeName in the runtime folder
// (platform/message_socket.h). This program never serves the pipe, so the server half
// never runs; destroying the channel still opens and at once closes one connection to the
// pipe, the wake-up an accept loop of a serving process waits for.
std::unique_ptr<ResultsIpcChannel> CreateResultsIpcChannel(const std::string& pipeName);

}  // namespace Tarnwell
