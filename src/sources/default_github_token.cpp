/*
 * Holds one process-wide default token behind a mutex, so setters and readers on any thread always
 * see whole values.
 */
#include "sources/default_github_token.h"

#include <mutex>

namespace Tarnwell {
namespace {

struct DefaultToken {
  std::mutex mutex;
  std::string token;
};

DefaultToken& Storage() {
  // The function-local static is built on first use, so its creation does not depend on the order
  // other globals are initialised.
  static DefaultToken storage;
  return storage;
}

}  // namespace

void SetDefaultGitHubToken(const std::string& token) {
  DefaultToken& storage = Storage();
  std::lock_guard<std::mutex> guard(storage.mutex);
  storage.token = token;
}

std::string DefaultGitHubToken() {
  DefaultToken& storage = Storage();
  std::lock_guard<std::mutex> guard(storage.mutex);
  return storage.token;
}

}  // namespace Tarnwell
