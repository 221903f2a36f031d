// orlenta-cli: the command-line companion of Orlenta, for scripts and terminal users.

#include "Program.h"

int main(int argc, char** argv) { Cli::RunProgram(argc, argv); }
