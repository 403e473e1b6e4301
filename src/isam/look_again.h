// Looking again at what another workstation was changing while it was looked at: a file it
// removed between its open and the look (no name left), a marker another holder dropped
// between its open and its lock, a folder whose archive a replacement had aside. Every such
// loop of the program goes through LookAgain, which pauses between two looks as the library's
// waits pause between their tries (busy_wait.h), within this thread's WaitBudget
// (wait_budget.h).
//
//   int fd = -1;
//   isam::LookAgain(isam::kVanishedLooks, [&] {
//       fd = ... open ...;
//       return !RemovedSinceTheOpen(fd);   // true: settled, no need to look again
//   });
#pragma once

#include <functional>

namespace isam {

// How often a file found with no name left just after its open is looked for again.
inline constexpr int kVanishedLooks = 100;

// Runs `look` until it answers true (what it saw was settled), at most `looks` times; between
// two looks it pauses as the library's waits do (PauseWaiting, each pause no longer than
// WaitLeft() and spent from the thread's WaitBudget). Whether a look settled.
bool LookAgain(int looks, const std::function<bool()>& look);

}  // namespace isam
