// The command line: --help, --version, and the recording options (--record,
// --play, --timedemo, --no-window) that fill replayRequest (app/replay.h).
#pragma once

// Handles the arguments. Returns -1 when the program should go on, otherwise
// the exit status (0 after --help or --version, 2 for an unknown option, a
// missing file name or a file that is not there).
int handleCommandLine(int argc, char** argv);
