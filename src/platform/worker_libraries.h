#pragma once

namespace Tarnwell {

// Starts the libraries that worker threads use (OpenSSL, libcurl) on the calling thread.
// Called before the process-wide worker pool exists, so that those libraries' exit
// clean-up runs after the pool's workers have ended, not under their feet.
void StartWorkerLibraries();

}  // namespace Tarnwell
