// What a settlement window hands to the settlement run: the period and the options of
// LIQIVA and LIQIVAXX (periodic) or of LIQIVA1 (annual), read from the controls when "OK" is
// pressed.
#pragma once

#include <QString>
#include <array>

#include "vat_codes/vat_period.h"

namespace vat_settlement {

// Periodic: one month or quarter, stored when definitive. Annual: every line of the year
// against the previous year's balance; nothing is stored.
enum class SettlementMode { Periodic, Annual };

struct SettlementInputs {
    vat_codes::VatPeriod period;              // Option1/Option2, mese1..mese12, trim1..trim4
    bool definitive = false;                  // "Definitiva"
    bool companyHeading = true;               // "Intestaz. azienda" ("Intestazione azienda")
    bool preview = false;                     // "Antepr. di stampa" ("Anteprima di stampa")
    bool ventilation = false;                 // "Ventilazione Iva"
    double receiptsAmount = 0;                // text3 "Importo corrispettivi:", euro
    std::array<QString, 5> excludedVatCodes;  // Text4 to Text8
    bool interest = false;                    // "Interessi versamento trimestrale:"
    double interestRate = 0;                  // text600, percent
    bool roundedTotals = false;               // "Totali arrotondati ad un Euro"
    bool codeDescriptions = false;            // "Stampa anche descrizione codici"
    QString note1;                            // Text1
    QString note2;                            // Text2

    // The only refusal of a run: the ventilation asked without an amount to ventilate.
    bool ReceiptsAmountMissing() const { return ventilation && receiptsAmount <= 0; }
};

}  // namespace vat_settlement
