/*
 * Shows the notices, writes the model's pages to the print control and, for a definitive print,
 * stores the month and last number. The store waits for the answer of EndPrint, so the progressive
 * doesn't move for a document that did not go out.
 */
#include "vat_registers/windows/register_print.h"

#include "core/product.h"
#include "core/windows/message_window.h"
#include "core/windows/report_printer.h"
#include "platform/print_control.h"
#include "vat_codes/windows/left_out_message.h"

namespace vat_registers {

DefinitiveStore PrintRegister(const RegisterPrintModel& model, const RegisterPrintOptions& options,
                              const ProgressiveRecord* progressive) {
    for (const QString& notice : model.gapNotices) {
        core::ShowMessage(notice, core::kStyleInformation, QString::fromLatin1(core::kProductName));
    }
    vat_codes::TellLeftOutCodes(model.leftOut);
    // Both must hold: a register without a progressive prints as a plain one even when the option
    // is set.
    const bool definitive = progressive != nullptr && options.definitive;
    platform::PrintControl& control =
        core::BeginPrint(options.preview, core::kParametersOrientation,
                         definitive ? core::PrintUse::Definitive : core::PrintUse::Plain);
    for (std::size_t page = 0; page < model.pages.size(); ++page) {
        // The first page needs no call, so three pages make two breaks.
        if (page > 0) control.NewPage();
        const platform::TextPage& lines = model.pages[page];
        for (const platform::TextSpan& line : lines.lines) control.AddText(lines.Text(line));
    }
    const bool wentOut = core::EndPrint(model.watch);
    if (!definitive) return DefinitiveStore::NotAsked;

    // Refused stands unless all three conditions below hold; only then is a write tried, ending as
    // Stored or Failed.
    DefinitiveStore outcome = DefinitiveStore::Refused;
    if (wentOut && model.registerRead && model.leftOut.empty()) {
        outcome =
            StoreRegisterProgressive(*progressive, {model.lastSequenceNumber, options.MonthText()})
                ? DefinitiveStore::Stored
                : DefinitiveStore::Failed;
    }
    if (outcome != DefinitiveStore::Stored) {
        const QString notStored = QStringLiteral(
            "La stampa definitiva non è stata registrata: il progressivo del registro non è "
            "cambiato");
        // An unread archive is named before left-out codes. When neither applies, as after a
        // failed write alone, why stays empty and the message ends with a full stop, giving no
        // reason.
        const QString why = model.watch.ArchiveFailed()
                                ? model.watch.ArchiveNotRead() + QLatin1Char('.')
                            : !model.leftOut.empty() ? vat_codes::LeftOutReason(model.leftOut)
                                                     : QString();
        core::ShowMessage(why.isEmpty() ? notStored + QLatin1Char('.')
                                        : notStored + QStringLiteral(", perché ") + why,
                          core::kStyleExclamation, QStringLiteral("Attenzione"));
    }
    return outcome;
}

}  // namespace vat_registers
