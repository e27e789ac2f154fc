#pragma once
// Measuring helpers shared by the benchmarks: whole processes with their peak memory,
// medians, /proc readings and the one output line per figure.

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace bench {

struct Prozesslauf {
    double sekunden = 0;
    /// Peak resident memory of the process, KiB.
    long spitze_kib = 0;
    int status = -1;
};

/// Runs a program to its end with standard input from a file, standard output to a file
/// and standard error to /dev/null.
Prozesslauf prozess_messen(const std::vector<std::string>& argumente,
                           const std::string& eingabe = "/dev/null",
                           const std::string& ausgabe = "/dev/null");

/// A field of /proc/PID/status in KiB or as a count ("VmHWM", "voluntary_ctxt_switches").
long proc_status(pid_t pid, const char* feld);
/// The same field summed over all threads of the process.
long proc_status_threads(pid_t pid, const char* feld);

double median(std::vector<double> werte);

/// Seconds since an earlier time point.
double seit(std::chrono::steady_clock::time_point anfang);

/// Prints "name: wert (goal ziel)" with wert to two decimals; ziel empty: no goal part.
void zeile(const std::string& name, double wert, const std::string& ziel,
           const std::string& zusatz = "");

} // namespace bench
