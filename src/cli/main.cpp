// torvik-battle: the calculator without a window. Plays a battle file and prints what the
// report view would show, or searches one side's troop counts, or prints a JSON summary.

#include "cli/cli_run.h"
#include "text/unexpected_failure.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Nothing thrown may end the program without a word.
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        return torvik::cli::runCommandLine(args, std::cout, std::cerr);
    } catch (...) {
        std::cerr << "torvik-battle: " << torvik::unexpectedFailureMessage(std::current_exception())
                  << "\n";
        return torvik::kExitRefused;
    }
}
