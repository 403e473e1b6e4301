/*
 * Ties the seven deadline windows to the names by which they are shown. A name changed here must
 * also change wherever a window is shown by it.
 */
#include "deadlines/registered_windows.h"

#include "deadlines/deadline_browser_window.h"
#include "deadlines/deadline_change_window.h"
#include "deadlines/deadline_entry_window.h"
#include "deadlines/deadline_print_window.h"
#include "deadlines/deadline_transfer_window.h"
#include "deadlines/new_deadline_proposal.h"
#include "deadlines/payment_terms_window.h"
#include "main_window/window_registry.h"

namespace deadlines {

void RegisterWindows() {
    main_window::RegisterWindowOf<REGPAG>("REGPAG");
    main_window::RegisterWindowOf<REGSCA>("REGSCA");
    // NewDeadlineProposal is the value a caller passes along with the name, so this window has to
    // be able to open from one.
    main_window::RegisterWindowOf<REGSCA2, NewDeadlineProposal>("REGSCA2");
    main_window::RegisterWindowOf<VISSCA>("VISSCA");
    main_window::RegisterWindowOf<VARSCA>("VARSCA");
    main_window::RegisterWindowOf<STSCAD>("STSCAD");
    main_window::RegisterWindowOf<TRAPA>("TRAPA");
}

}  // namespace deadlines
