/*
 * Keeps one finding per thread, each note replacing the last, and hands out copies.
 */
#include "isam/not_as_made.h"

#include <utility>

namespace isam {
namespace {

thread_local NotAsMade tNotAsMade;

}  // namespace

NotAsMade LastNotAsMade() { return tNotAsMade; }

namespace detail {

void NoteNotAsMade(NotAsMade found) { tNotAsMade = std::move(found); }

}  // namespace detail
}  // namespace isam
