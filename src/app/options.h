// The command line: --help and --version; the game itself takes no options.
#pragma once

// Handles the arguments. Returns -1 when the game should start, otherwise the
// exit status (0 after --help or --version, 2 for an unknown argument).
int handleCommandLine(int argc, char** argv);
