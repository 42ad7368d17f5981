#pragma once

// What /proc tells about a process: its CPU time, context switches and memory.

#include <sys/types.h>

#include "support.h"

namespace bench {

// What /proc tells about a process at one moment.
struct ProcSample {
    double ticks = nan;    // utime + stime of the whole process
    double runNs = nan;    // time on a CPU, summed over its threads (schedstat)
    double switches = nan; // voluntary + involuntary context switches, over its threads
};

ProcSample sampleProc(pid_t pid);

// Resident memory in kB (VmRSS).
double rssKb(pid_t pid);

// The process's own memory, in kB: "Anonymous" in its smaps_rollup (heap, stacks, anonymous
// maps). RSS is mostly shared libraries, which hides it. Private_Dirty would count the pages of
// a program file that was just written as well, until they reach the disk.
double anonymousKb(pid_t pid);

} // namespace bench
