#include <malloc.h>

#include "cli/console_program.h"

int main(int argc, char** argv) {
  // Every pool thread would get a malloc arena of its own; what the listings and content
  // checks free there cannot serve the rows and reports built elsewhere. Two arenas keep a
  // large comparison's peak about a fifth lower at no cost in time.
  ::mallopt(M_ARENA_MAX, 2);
  return Tarnwell::RunConsoleProgram(argc, argv);
}
