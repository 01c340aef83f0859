#pragma once
// How many threads one classic search can use. Its helpers judge the armies it will ask for
// next, and beyond this many they cost its own thread more in handing work over than they
// save: on the benchmark runs eight threads were up to a quarter slower than four.

namespace torvik {

inline constexpr int kMostUsefulSearchThreads = 4;

} // namespace torvik
