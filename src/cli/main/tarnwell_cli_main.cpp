#include "cli/console_program.h"

int main(int argc, char** argv) { return Tarnwell::RunConsoleProgram(argc, argv); }
