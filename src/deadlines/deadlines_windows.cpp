/*
 * Enters the seven deadline windows in the window registry, each class under a name equal to its
 * own.
 */
#include "deadlines/deadlines_windows.h"

#include "deadlines/new_deadline_proposal.h"
#include "deadlines/regpag.h"
#include "deadlines/regsca.h"
#include "deadlines/stscad.h"
#include "deadlines/trapa.h"
#include "deadlines/varsca.h"
#include "deadlines/vissca.h"
#include "main_window/window_registry.h"

namespace deadlines {

void RegisterWindows() {
    mainwindow::RegisterWindowOf<REGPAG>("REGPAG");
    mainwindow::RegisterWindowOf<REGSCA>("REGSCA");
    // The second type is the value handed over when the window is shown; the other six are
    // registered without one.
    mainwindow::RegisterWindowOf<REGSCA2, NewDeadlineProposal>("REGSCA2");
    mainwindow::RegisterWindowOf<VISSCA>("VISSCA");
    mainwindow::RegisterWindowOf<VARSCA>("VARSCA");
    mainwindow::RegisterWindowOf<STSCAD>("STSCAD");
    mainwindow::RegisterWindowOf<TRAPA>("TRAPA");
}

}  // namespace deadlines
