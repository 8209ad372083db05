/*
 * Starts the broker program and returns whatever RunBrokerProgram returns for the command line.
 */
#include "cli/broker_program.h"

int main(int argc, char** argv) { return Tarnwell::RunBrokerProgram(argc, argv); }
