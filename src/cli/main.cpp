// torvik-battle: the calculator without a window. Plays a battle file and prints what the
// report view would show, or searches one side's troop counts, or prints a JSON summary.

#include "cli/cli_run.h"
#include "text/unexpected_failure.h"

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // A reader that has gone (`torvik-battle … | head -c0`) makes the write fail with EPIPE,
    // which is reported like any other output failure, rather than ending the program unheard.
    std::signal(SIGPIPE, SIG_IGN);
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
