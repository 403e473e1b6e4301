#include "vat_settlement/windows/settlement_run.h"

#include "core/record_refusal.h"
#include "core/value_domains.h"
#include "core/windows/message_window.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_controls.h"
#include "platform/amounts.h"
#include "platform/print_control.h"
#include "vat_codes/windows/left_out_message.h"
#include "vat_settlement/settlement_print.h"

namespace vat_settlement {

namespace {

// Starts the document with the page set-up, writes the lines, ends it (the preview, or the
// printer). Answers whether the document went out; a definitive settlement's print (one that
// stores its balance) counts only once its pages came out of a system printer. Nothing goes
// out when the watch saw an amount leave the money type or an archive that could not be read.
bool PrintSettlementLines(const QStringList& lines, bool preview, bool definitive,
                          const core::ReportWatch& watch) {
    platform::PrintControl& control =
        core::BeginPrint(preview, core::kParametersOrientation,
                         definitive ? core::PrintUse::Definitive : core::PrintUse::Plain);
    for (const QString& line : lines) control.AddText(line);
    return core::EndPrint(watch);
}

// That a definitive run was not stored, and why.
void TellNotStored(const QString& why) {
    core::ShowMessage(
        QStringLiteral("La liquidazione non è stata registrata come definitiva: ") + why,
        core::kStyleExclamation, QStringLiteral("Attenzione"));
}

// The slot a refusal names: a quarterly run's by its quarter ("saldo del 1° trimestre"), a
// monthly run's as the value table names it ("saldo di marzo").
QString SlotLabel(const SettlementResult& result) {
    if (result.storeQuarter)
        return QStringLiteral("\"saldo del %1° trimestre\"").arg(result.storeSlot);
    return core::FieldLabel(core::KindFieldDomains("si"), result.storeSlot);
}

}  // namespace

SettlementRun RunVatSettlement(const SettlementInputs& inputs, SettlementMode mode) {
    const core::ReportWatch watch;
    SettlementRun run;
    if (inputs.ReceiptsAmountMissing()) {
        core::ShowMessage(QStringLiteral("Non è stato inserito l'importo"), core::kStyleExclamation,
                          QStringLiteral("Errore"));
        run.refused = true;
        return run;
    }
    SettlementResult result;
    {
        core::WaitCursor hourglass;
        result = ComputeVatSettlement(inputs, mode);
    }
    if (result.ventilationNotDone) {
        core::ShowMessage(QStringLiteral("Ventilazione non eseguita: il totale degli acquisti da "
                                         "ventilare non è positivo."),
                          core::kStyleExclamation, QStringLiteral("Errore"));
    }
    vat_codes::TellLeftOutCodes(result.leftOut);
    run.lines = SettlementLines(inputs, result, mode);
    run.storeAsked = result.storeSlot > 0;
    run.printed = PrintSettlementLines(run.lines, inputs.preview, run.storeAsked, watch);
    if (!run.storeAsked || watch.AmountsExceeded()) return run;  // the refusal was told
    if (run.printed) {
        run.store = StoreSettlementBalance(result);
    } else {
        TellNotStored(watch.ArchiveFailed() ? watch.ArchiveNotRead() + QLatin1Char('.')
                                            : QStringLiteral("il documento non è stato stampato."));
    }
    return run;
}

vat_codes::BalanceChange StoreSettlementBalance(const SettlementResult& result) {
    if (result.storeAmount.IsOutOfRange()) {
        core::RefuseAmountsOutOfRange();
        return vat_codes::BalanceChange::NotRead;
    }
    if (result.archiveError) {
        TellNotStored(QStringLiteral("sono stati segnalati errori negli archivi."));
        return vat_codes::BalanceChange::NotRead;
    }
    if (!result.leftOut.empty()) {
        TellNotStored(vat_codes::LeftOutReason(result.leftOut));
        return vat_codes::BalanceChange::NotRead;
    }
    // A balance summed from any number of lines can pass what the slot holds: said, naming it.
    if (!core::InDomain(core::Domain::Total, result.storeAmount)) {
        TellNotStored(QStringLiteral("il saldo di %1 va oltre il limite di %2 del campo %3.")
                          .arg(platform::FormatAmount(result.storeAmount),
                               platform::FormatAmount(core::LargestValue(core::Domain::Total)),
                               SlotLabel(result)));
        return vat_codes::BalanceChange::NotRead;
    }
    return vat_codes::ChangeVatBalanceField(result.storeSlot, result.storeAmount.ToDouble(),
                                            vat_codes::kSettlementBalancePositions);
}

}  // namespace vat_settlement
