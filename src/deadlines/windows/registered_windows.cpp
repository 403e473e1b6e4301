/*
 * Ties each window class to the string under which the main window's registry finds it; the
 * compiler does not compare the two, so a renamed string must also be changed wherever it is asked
 * for.
 */
#include "deadlines/windows/registered_windows.h"

#include "deadlines/new_deadline_proposal.h"
#include "deadlines/windows/deadline_browser_window.h"
#include "deadlines/windows/deadline_change_window.h"
#include "deadlines/windows/deadline_entry_window.h"
#include "deadlines/windows/deadline_print_window.h"
#include "deadlines/windows/deadline_transfer_window.h"
#include "deadlines/windows/payment_terms_window.h"
#include "main_window/window_registry.h"

namespace deadlines {

void RegisterWindows() {
    main_window::RegisterWindowOf<REGPAG>("REGPAG");
    main_window::RegisterWindowOf<REGSCA>("REGSCA");
    // Takes a second type argument, NewDeadlineProposal; the other windows are registered by class
    // alone.
    main_window::RegisterWindowOf<REGSCA2, NewDeadlineProposal>("REGSCA2");
    main_window::RegisterWindowOf<VISSCA>("VISSCA");
    main_window::RegisterWindowOf<VARSCA>("VARSCA");
    main_window::RegisterWindowOf<STSCAD>("STSCAD");
    main_window::RegisterWindowOf<TRAPA>("TRAPA");
}

}  // namespace deadlines
