// The writes of the master and account windows as operations: the registration of a master
// or an account (RPC) and the change of a master's or an account's description (VARPC). Each
// takes the typed values, checks them against the chart, writes in one batch and answers a
// result; the windows keep their field checks, their messages and their focus.
//
//   const ChartSaveResult result = RegisterChartEntry({.description = text1->text(),
//                                                      .master = true, .nature = "c"});
//
// Archive errors are reported by the status check (positions of RPC and VARPC) once the
// counter lock and the batch are released.
#pragma once

#include <QString>

#include "accounts/chart_save.h"

namespace accounts {

struct ChartEntryRegistration {
    QString description{};        // as typed; stored without the blanks at its ends
    bool master = false;          // a master (else an account)
    QString nature{};             // a master's nature: "c" costs or "r" revenues
    QString masterDescription{};  // an account's master, by its description
};

// A master gets a new id from "conto", its own id as its master number and the id followed by
// "00000" as its full code; an account takes its master's number and nature and the master's
// id followed by its own as its full code. An id that the chart holds already is skipped (the
// counter is drawn again). Nothing is written unless the whole registration is.
ChartSaveResult RegisterChartEntry(const ChartEntryRegistration& data);

// Gives the master or account `id` a new description (stored without the blanks at its
// ends); every other field, the six amounts included, is written back as read.
ChartSaveResult RenameChartEntry(const QString& id, const QString& description);

}  // namespace accounts
