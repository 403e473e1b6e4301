// Memory that a report frees, kept by the process for the next report instead of being handed
// back to the system at once. A report builds its printed lines and rows in tens of megabytes
// and frees them when it is done; handed back, every page of them is taken from the system
// again, zeroed and faulted in, by the next report, which on a virtual machine costs a report
// a good part of its time.
#pragma once

namespace platform {

// Keeps up to 128 MB of freed memory at the top of the heap with the process, and serves
// blocks below 32 MB from the heap (where a freed block is reused) rather than from maps of
// their own, unmapped when freed. Called once, first thing in the program's main; the
// benchmarks of the reports call it too, so as to measure the reports as the program runs them.
void KeepFreedMemoryForReuse();

}  // namespace platform
