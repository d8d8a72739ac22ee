#pragma once

#include "cli/console.h"

namespace quarvel::cli {

// The whole of quarvel-calc: reads the arguments (argv[0] is the program's name), carries out
// the command, writes the answer and the messages to output and returns the exit status. It never
// ends the process, so a test or a fuzz target can run it again and again in its own.
int RunQuarvelCalc(int argc, const char* const argv[], Output& output);

}  // namespace quarvel::cli
