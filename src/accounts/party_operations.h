// The writes of the customer and supplier windows as operations: the registration of a new
// party (RCLIENTE, regforn) with its copy into the next year's chart, and the change of a
// party's card (VARCLI, varforn). Each takes the card as typed, checks it against the chart,
// writes in one batch and answers a result; the windows keep their field checks, their
// messages and their focus.
//
//   PartyData data{.kind = PartyKind::Customer};
//   CardToRecord(data.card);
//   const PartyRegistrationResult result = RegisterPartyEntry(data);
//
// Archive errors are reported by the status check (positions of the party windows) once the
// counter lock and the batch are released.
#pragma once

#include <QString>

#include "accounts/chart_save.h"
#include "accounts/party_kind.h"
#include "core/records/company_year_records.h"

namespace accounts {

struct PartyData {
    PartyKind kind = PartyKind::Customer;
    // The card's fields: description, description2, address, town, province, postCode,
    // vatNumber, taxCode, notes, paymentTerm, phone, fax, mobile and (suppliers) the birth
    // data. The description is stored without the blanks at its ends; the other fields of the
    // record are the operation's.
    core::ChartEntryRecord card{};
};

// What became of the copy of a new party into the next year's chart.
enum class NextYearCopy {
    NoNextYear,          // the next year has not been created
    Copied,
    DescriptionPresent,  // the next year has an entry of this description: nothing copied
    IdTaken,             // the next year uses the id for another entry: nothing copied
    Failed,              // an archive error, reported by the status check
};

struct PartyRegistrationResult {
    ChartSaveResult save;
    NextYearCopy nextYear = NextYearCopy::NoNextYear;
    QString nextYearText;  // the next year, four digits
};

// Registers a new party under a new id from "conto" (an id that the chart holds already is
// skipped), as a customer under "00001" or a supplier under "00002"; a customer's birth data
// are stored empty. Then, once the current year's entry is on disk, copies it under the same
// id into the next year's chart when that year exists.
PartyRegistrationResult RegisterPartyEntry(const PartyData& data);

// Rewrites the card of the party `id` (still a party of the kind given); its id, codes and the
// six amounts stay as read.
ChartSaveResult ChangePartyEntry(const QString& id, const PartyData& data);

}  // namespace accounts
