// Whole processes for the benchmarks, started by a launcher forked before the benchmark grows:
// a child's peak memory counts the memory of the process it was forked from.
#pragma once

#include <string>
#include <vector>

namespace bench {

// Forks the launcher; call first thing in main.
void startLauncher();

// Runs the program with the arguments (its standard output to /dev/null) and waits for it;
// returns its peak memory in KiB, and reports a failure.
long runProcess(const std::string &program, const std::vector<std::string> &arguments);

} // namespace bench
