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
    mainwindow::RegisterWindowOf<REGPAG>("REGPAG");
    mainwindow::RegisterWindowOf<REGSCA>("REGSCA");
    mainwindow::RegisterWindowOf<REGSCA2, NewDeadlineProposal>("REGSCA2");
    mainwindow::RegisterWindowOf<VISSCA>("VISSCA");
    mainwindow::RegisterWindowOf<VARSCA>("VARSCA");
    mainwindow::RegisterWindowOf<STSCAD>("STSCAD");
    mainwindow::RegisterWindowOf<TRAPA>("TRAPA");
}

}  // namespace deadlines
