/*
 * Spawns a program in its own session through posix_spawn: Configure fills a SpawnSetup with
 * signal and descriptor settings, and StartDetachedProcess spawns the child and then hands it to a
 * detached thread that reaps it.
 */
#include "platform/detached_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace Tarnwell {
namespace {

// The spawn's attributes and file actions, released on every path.
struct SpawnSetup {
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_t actions;
  SpawnSetup() {
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_init(&actions);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
};

// Each step runs only if the ones before succeeded, and the first nonzero code is returned.
// Descriptor 2 becomes a copy of 1, so standard error also goes to /dev/null, and every descriptor
// from 3 up is closed in the child.
int Configure(SpawnSetup& setup) {
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  int error = posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK |
                                                              POSIX_SPAWN_SETSIGDEF);
  if (!error) error = posix_spawnattr_setsigmask(&setup.attributes, &none);
  if (!error) error = posix_spawnattr_setsigdefault(&setup.attributes, &all);
  if (!error) error = posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
  if (!error) error = posix_spawn_file_actions_addopen(&setup.actions, 1, "/dev/null", O_WRONLY, 0);
  if (!error) error = posix_spawn_file_actions_adddup2(&setup.actions, 1, 2);
  if (!error) error = posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3);
  return error;
}

}  // namespace

bool StartDetachedProcess(const std::vector<std::string>& arguments, int* errorNumber) {
  SpawnSetup setup;
  int error = arguments.empty() ? EINVAL : Configure(setup);
  pid_t pid = -1;
  if (!error) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // posix_spawn, not posix_spawnp: argv[0] is used as the path as given, with no PATH search.
    error = posix_spawn(&pid, argv[0], &setup.actions, &setup.attributes, argv.data(), environ);
  }
  if (error) {
    if (errorNumber) *errorNumber = error;
    return false;
  }
  std::thread([pid] {
    // waitpid is retried after interruptions; any other failure ends the thread.
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace Tarnwell
