#pragma once
// What torvik-battle does with its arguments, apart from the process around it: the result goes
// to `out`, every problem as one line to `err`. The program's `main` and the fuzzer call this.

#include <ostream>
#include <string>
#include <vector>

namespace torvik::cli {

// Exit status when the result could not be written out.
inline constexpr int kExitOutputFailed = 1;
inline constexpr int kExitStoppedAtLimit = 3;
// As a shell reports a program ended by Ctrl+C.
inline constexpr int kExitStoppedBySignal = 130;

// Runs the command in `args` (the arguments after the program name) and returns the exit
// status: 0 with the result on `out`; 2 (kExitRefused) for refused arguments or files, with
// nothing on `out`; kExitOutputFailed when `out` failed while the result was written.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace torvik::cli
