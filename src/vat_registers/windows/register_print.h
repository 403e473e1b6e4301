// The window's step of a register print, after the model is built: the gap notices, the
// pages written into the print control of the preview window, the end of the document
// (preview or printer) and, for a definitive print, the store of the register progressive.
#pragma once

#include "vat_registers/register_print_options.h"
#include "vat_registers/register_progressive.h"

namespace vat_registers {

// What became of the definitive store.
enum class DefinitiveStore {
    NotAsked,  // a trial print, or a register without progressive
    Stored,    // the progressive now holds the month and the last number
    Refused,   // not written: the document did not go out (an archive of the print could
               // not be read: nothing went out), the register was not read whole, or some of
               // its lines were left out of the totals (a code not in the table)
    Failed,    // the write failed (reported by the archive status check)
};

// Shows each gap notice (information, titled with the program's name) and the lines left out
// of the totals (vat_codes::TellLeftOutCodes), writes the pages and ends the document. With
// `progressive` and a definitive print the progressive is stored only when the document went
// out (printed, or saved as PDF from the preview), the model read the whole register and left
// no line out; otherwise, or when the write fails, the user is told that the progressive has
// not changed, and why: the archive that could not be read (core::ReportWatch::ArchiveNotRead:
// then no paper went out either), or the lines left out (vat_codes::LeftOutReason).
DefinitiveStore PrintRegister(const RegisterPrintModel& model, const RegisterPrintOptions& options,
                              const ProgressiveRecord* progressive);

}  // namespace vat_registers
