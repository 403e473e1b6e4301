/*
 * Keeps, per thread, the last file in the way and a separate flag for a refused open.
 */
#include "isam/file_in_the_way.h"

#include <utility>

namespace isam {
namespace {

thread_local FileInTheWay tInTheWay;
thread_local bool tRefused = false;

}  // namespace

FileInTheWay LastFileInTheWay() { return tInTheWay; }

namespace detail {

void NoteFileInTheWay(const char* path, FileInTheWay::What what,
                      std::vector<std::string> alongside) {
    tInTheWay = {what, path, std::move(alongside)};
    tRefused = true;
}

void NameInTheWay(const std::string& path, FileInTheWay::What what) {
    tInTheWay = {what, path};
}

// Clears the flag as it reads it, so one refusal explains one failure; the file's details stay.
bool TakeRefusedOpen() { return std::exchange(tRefused, false); }

void ForgetRefusedOpen() { tRefused = false; }

}  // namespace detail
}  // namespace isam
