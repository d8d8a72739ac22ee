// quarvel-calc: the calculator of the window program, for the command line and for scripts.
#include "cli/run.h"

int main(int argc, char* argv[]) {
    quarvel::cli::StdioOutput output;
    return quarvel::cli::RunQuarvelCalc(argc, argv, output);
}
